#pragma once
// A shell that starts nothing: it records each request and answers with a chosen code.
#include "platform/shell.h"

#include <QList>

class RecordingShell : public Shell {
public:
    int execute(const ShellRequest &request) override {
        requests.append(request);
        return answers.isEmpty() ? ShellCode::Success : answers.takeFirst();
    }
    QList<ShellRequest> requests;
    QList<int> answers;
};
