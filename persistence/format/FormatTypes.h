#pragma once
// The plain values of the data files, declared only: for headers that pass them by reference,
// so that a change to one of them rebuilds only the files that use it.
#include <variant>

struct LinkRecord;
struct PictureRecord;
using ItemRecord = std::variant<LinkRecord, PictureRecord>;

struct RecentShortcutRecord;
struct RecentShortcutEntry;
struct SettingsFileContent;
struct ContainerFileContent;
struct ContainerFileOutput;
