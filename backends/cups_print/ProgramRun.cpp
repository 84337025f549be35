/*
 * Runs a program to its end and collects what it printed. A pipe takes its standard output and
 * errors, the spawn actions connect them, and the parent reads until the pipe closes and only then
 * asks for the exit code. A failure to start is reported apart from a bad exit, as an error number
 * with exit code -1.
 */
#include "backends/cups_print/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

// POSIX leaves this declaration to the program; it passes the parent's environment on unchanged.
extern char** environ;

namespace crayvelle {

namespace {

// The program's output goes into the write end; the read end stays with this process alone.
class OutputPipe {
public:
    OutputPipe() {
        // Close-on-exec keeps both original ends out of the started program, which gets only the
        // copies made by dup2. On failure errno is left as it is for RunToEnd to report.
        if (pipe2(ends, O_CLOEXEC) != 0) ends[0] = ends[1] = -1;
    }
    ~OutputPipe() {
        CloseWriteEnd();
        if (ends[0] >= 0) close(ends[0]);
    }
    OutputPipe(const OutputPipe&) = delete;
    OutputPipe& operator=(const OutputPipe&) = delete;

    bool Open() const { return ends[0] >= 0; }
    int WriteEnd() const { return ends[1]; }
    void CloseWriteEnd() {
        if (ends[1] >= 0) close(ends[1]);
        // Makes a second call harmless: the destructor calls this again, and the number might by
        // then belong to another open file.
        ends[1] = -1;
    }
    // The write end must be closed here first, or the end of the stream never comes. An
    // interrupted read is tried again; another error ends the reading with the text so far.
    std::string ReadAll() const {
        std::string text;
        char chunk[4096];
        for (ssize_t n; (n = read(ends[0], chunk, sizeof chunk)) != 0;)
            if (n > 0)
                text.append(chunk, static_cast<std::size_t>(n));
            else if (errno != EINTR)
                break;
        return text;
    }

private:
    int ends[2] = {-1, -1};
};

// Input from /dev/null, output and errors into the pipe.
class ChildFiles {
public:
    // Both streams share one pipe, so messages on standard error are kept with the rest of the
    // output. The empty input lets a program that asks for something read an end of file instead
    // of waiting.
    explicit ChildFiles(int output) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    }
    ~ChildFiles() { posix_spawn_file_actions_destroy(&actions); }
    ChildFiles(const ChildFiles&) = delete;
    ChildFiles& operator=(const ChildFiles&) = delete;

    const posix_spawn_file_actions_t* Get() const { return &actions; }

private:
    posix_spawn_file_actions_t actions;
};

// Gives 0 to 255 for a normal exit and -1 for an end by a signal or a failed wait. A wait broken
// off by a signal is repeated, so the child is still reaped.
int ExitCodeOf(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The pointers lead into the given strings, which must stay alive and unchanged while the result
// is used. The closing null marks the end of the list.
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

// The first argument names the program, looked up on PATH, and has to be there.
ProgramEnd RunToEnd(const std::vector<std::string>& arguments) {
    OutputPipe output;
    if (!output.Open()) return {errno, -1, ""};
    const ChildFiles files(output.WriteEnd());
    std::vector<char*> argv = ArgumentVector(arguments);
    pid_t child = 0;
    // Returns the error number itself rather than setting errno.
    const int started = posix_spawnp(&child, argv[0], files.Get(), nullptr, argv.data(), environ);
    // While this process holds a write end, ReadAll would wait forever even after the program
    // ended.
    output.CloseWriteEnd();
    if (started != 0) return {started, -1, ""};
    // Reading comes before waiting: a program that fills the pipe blocks until someone reads, and
    // would never exit.
    ProgramEnd end{0, -1, output.ReadAll()};
    end.exitCode = ExitCodeOf(child);
    return end;
}

}  // namespace crayvelle
