#include "support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

extern char** environ;

namespace crayvelle {

namespace {

// The program's output goes into the write end; the read end stays with this process alone.
class OutputPipe {
public:
    OutputPipe() {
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
        ends[1] = -1;
    }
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

// Input from /dev/null; output into the pipe's write end when there is one, errors with it or not.
class ChildFiles {
public:
    ChildFiles(int output, ErrorsGo errors) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (output < 0) return;
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        if (errors == ErrorsGo::WithOutput) posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    }
    ~ChildFiles() { posix_spawn_file_actions_destroy(&actions); }
    ChildFiles(const ChildFiles&) = delete;
    ChildFiles& operator=(const ChildFiles&) = delete;

    const posix_spawn_file_actions_t* Get() const { return &actions; }

private:
    posix_spawn_file_actions_t actions;
};

int ExitCodeOf(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// posix_spawnp's answer: 0, or the errno of a program that cannot start.
int Spawn(const std::vector<std::string>& arguments, const ChildFiles& files, pid_t& child) {
    if (arguments.empty()) return EINVAL;
    std::vector<char*> argv = ArgumentVector(arguments);
    return posix_spawnp(&child, argv[0], files.Get(), nullptr, argv.data(), environ);
}

}  // namespace

ProgramEnd RunToEnd(const std::vector<std::string>& arguments, ErrorsGo errors) {
    OutputPipe output;
    if (!output.Open()) return {errno, -1, ""};
    const ChildFiles files(output.WriteEnd(), errors);
    pid_t child = 0;
    const int started = Spawn(arguments, files, child);
    output.CloseWriteEnd();
    if (started != 0) return {started, -1, ""};
    ProgramEnd end{0, -1, output.ReadAll()};
    end.exitCode = ExitCodeOf(child);
    return end;
}

bool StartProgram(const std::vector<std::string>& arguments) {
    const ChildFiles files(-1, ErrorsGo::ToAppErrors);
    pid_t child = 0;
    if (Spawn(arguments, files, child) != 0) return false;
    // Reaped on a thread of its own: no ended child is left behind while the app runs on.
    std::thread([child] { ExitCodeOf(child); }).detach();
    return true;
}

}  // namespace crayvelle
