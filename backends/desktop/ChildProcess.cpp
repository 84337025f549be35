/*
 * Starts programs by fork and exec, in two ways. RunProgram waits and returns the output, and only
 * for an exit code of 0; StartProgram leaves the program running by itself.
 */
#include "backends/desktop/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

namespace crayvelle {

namespace {

// Called only in a forked child and never returns. _exit skips the exit handlers and buffered
// output copied from the parent; 127 is the shell's code for a command not found.
[[noreturn]] void Exec(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

bool EndedWell(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::optional<std::string> RunProgram(const std::vector<std::string>& arguments) {
    int out[2];
    if (arguments.empty() || pipe(out) != 0) return std::nullopt;
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        Exec(arguments);
    }
    // The parent's copy of the write end must go, or ReadAll would never see the end of the
    // output.
    close(out[1]);
    // Read before the wait in EndedWell, since a child facing a full pipe could not exit.
    std::string text = child > 0 ? ReadAll(out[0]) : "";
    close(out[0]);
    if (child < 0 || !EndedWell(child)) return std::nullopt;
    return text;
}

bool StartProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    // The grandchild runs the program, so no child is left to reap.
    pid_t child = fork();
    if (child == 0) {
        if (fork() == 0) Exec(arguments);
        _exit(0);
    }
    // Waits just for the short-lived first child. True tells nothing about how the program itself
    // fares.
    return child > 0 && EndedWell(child);
}

}  // namespace crayvelle
