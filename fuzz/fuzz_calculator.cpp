// The launcher's calculator on any text: it has to end and never crash, and it answers with a
// number, "Error" or nothing.
// Links: Qt6::Core
// Sources: launcher/Calculator.cpp
#include "launcher/Calculator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString value = Calculator::EvaluateExpression(text);
    if (!value.isEmpty() && value != Calculator::ErrorText) {
        bool ok = false;
        value.toDouble(&ok);
        if (!ok)
            abort();
    }
    return 0;
}
