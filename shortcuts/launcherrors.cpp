#include "shortcuts/LaunchErrors.h"

#include "core/msgboxmodule.h"

namespace LaunchErrors {

LaunchError of(int result, bool Admin) {
    switch (result) {
    case 2:
        return {QStringLiteral("File not found")};
    case 3:
        return {QStringLiteral("Path not found")};
    case 5:
        return {QStringLiteral("Path/file access error")};
    case 8:
        return {QStringLiteral("Out of memory"), false};
    case 11:
        return {QStringLiteral("The executable file is invalid or corrupt")};
    case 26:
        return {QStringLiteral("A sharing violation occurred."), false};
    case 27:
        return {QStringLiteral("This file type does not have a valid file association.")};
    case 28:
        return {QStringLiteral("The file could not be opened due to time out. Please try again "
                               "in a moment."),
                false};
    case 29:
        return {QStringLiteral("The file could not be opened because the DDE transaction "
                               "failed. Please try again in a moment."),
                false};
    case 30:
        return {QStringLiteral("The file could not be opened because the target application is "
                               "busy. Please try again in a moment."),
                false};
    case 31:
        return {Admin ? QStringLiteral("Failed to run as administrator.")
                      : QStringLiteral("No application is associated with this file type.")};
    case 32:
        return {QStringLiteral("The specified dynamic-link library was not found.")};
    default:
        return {QStringLiteral("An error occurred while trying to open or print the selected "
                               "file.")};
    }
}

void reportOpenFailure(int result) {
    if (result > 32)
        return;
    msgboxmodule::MsgBoxOnTopNoCollapse(of(result, false).text, 16, QStringLiteral("Error"));
}

} // namespace LaunchErrors
