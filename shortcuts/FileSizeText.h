#pragma once
// A byte count as the hover tip shows it: "999 Bytes", "0.98 KB", "1.50 GB", with the
// locale's decimal separator; "0" for nothing and "" for a count below zero.
#include <QString>
#include <cstdint>

QString formatFileSize(int64_t Bytes);
