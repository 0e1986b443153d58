// Arbitrary bytes as a settings file and as a container file: reading never crashes, what
// was read writes and reads back again, and what is written is never taken for a file that a
// crash cut off.
#include "persistence/format/ContainerFile.h"
#include "persistence/format/SettingsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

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
