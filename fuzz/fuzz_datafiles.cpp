// Arbitrary bytes as a settings file and as a container file: reading never crashes, what
// was read writes and reads back again, and what is written is never taken for a file that a
// crash cut off.
#include "persistence/format/ContainerFile.h"
#include "persistence/format/SettingsFile.h"

#include <cstddef>
#include <cstdint>

// The sanitizer holds freed memory back to catch a later use of it. One input frees well under a
// megabyte, so 16 MB still catches any such use within an input; the default 256 MB only makes
// every input fault in fresh pages, which took a quarter of the run's time. It also fills the
// start of every new block with a pattern, which only makes a read of memory never written
// repeatable: this sanitizer does not report those reads, and the fill was a twentieth of the
// run's time.
extern "C" const char *__asan_default_options() {
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The input as it stands, not a copy: a reader that looks past its end is caught.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const SettingsFileContent settings = SettingsFile::read(bytes, SettingsValues{});
    SettingsFileOutput out;
    out.Values = settings.Values;
    out.Items = settings.Items;
    const QByteArray written = SettingsFile::write(out);
    const SettingsFileContent again = SettingsFile::read(written, SettingsValues{});
    if (again.Items.size() != settings.Items.size() || again.Cut)
        __builtin_trap(); // every record read is written so that it reads back

    const ContainerFileContent container = ContainerFile::read(bytes);
    ContainerFileOutput c;
    c.Title = container.Name.value_or(QString());
    c.Note = container.Note.value_or(QString());
    c.Items = container.Items;
    const ContainerFileContent back = ContainerFile::read(ContainerFile::write(c));
    if (back.Items.size() != container.Items.size() || back.Cut)
        __builtin_trap();
    return 0;
}
