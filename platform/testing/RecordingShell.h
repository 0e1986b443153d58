#pragma once
// A shell that starts nothing: it records each request and answers with a chosen code.
#include "platform/shell.h"

#include <QList>

#include <functional>

class RecordingShell : public Shell {
public:
    int execute(const ShellRequest &request) override {
        requests.append(request);
        if (whileStarting)
            whileStarting();
        return answers.isEmpty() ? ShellCode::Success : answers.takeFirst();
    }
    QList<ShellRequest> requests;
    QList<int> answers;
    std::function<void()> whileStarting; // looks at the program as the start happens
};
