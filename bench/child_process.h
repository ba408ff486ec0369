// A benchmark's measured run in a fresh process: the child started with its
// standard output on a pipe, read to the end, and waited for.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

struct ChildRun {
    bool succeeded = false; // started, and ended by itself with status 0
    std::string out;        // what it wrote to its standard output
    rusage usage{};         // its resources, peak memory among them
};

// Runs the program `args[0]` with the arguments `args` (the first its own
// name).
inline ChildRun RunChild(std::vector<const char *> args)
{
    ChildRun run;
    args.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return run;
    const pid_t child = fork();
    if (child < 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(args[0], const_cast<char *const *>(args.data()));
        _exit(127);
    }
    close(out[1]);
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.out.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    wait4(child, &status, 0, &run.usage);
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
