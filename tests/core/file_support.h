// Files for the tests of the file writer and the command: a temporary
// directory removed with everything in it, a file's whole content, and a run
// as a user whom a file's mode stops.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace file_test {

inline std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TempDir {
    std::string path;
    TempDir()
    {
        char name[] = "/tmp/tarnix-test-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    std::string file(const std::string &name, const std::string &content) const
    {
        std::string p = path + "/" + name;
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
};

// What `body` answers, run in a child process as a user whom a file's mode
// stops: as root (whom none stops), the user and group 65534 without other
// groups; else the caller. `unprivileged` answers false when root could not
// become that user; the directories the body uses must let that user in.
inline bool unprivileged(const std::function<std::string()> &body, std::string &answer)
{
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const bool dropped = geteuid() != 0 || (setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
                                                setresuid(65534, 65534, 65534) == 0);
        const std::string report = dropped ? "+" + body() : "-";
        for (size_t done = 0; done < report.size();) {
            const ssize_t n = write(channel[1], report.data() + done, report.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char block[4096];
    for (ssize_t n; child > 0 && (n = read(channel[0], block, sizeof block)) > 0;)
        report.append(block, static_cast<size_t>(n));
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    if (report.empty() || report[0] != '+')
        return false;
    answer = report.substr(1);
    return true;
}

}  // namespace file_test
