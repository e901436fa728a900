#include "support/private_postgres.h"

#include <libpq-fe.h>

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace testing_support {
namespace {

// A TCP port free now: the socket's file is named by it, and no other server of this machine
// uses the number.
int FreePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

std::string Output(const char* command)
{
    std::string out;
    if (FILE* pipe = ::popen(command, "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

}  // namespace

PrivatePostgres::PrivatePostgres()
    : folder_(std::filesystem::temp_directory_path() / ("sorvanta-postgres-" + std::to_string(::getpid())))
{
    bin_ = Output("pg_config --bindir 2>/dev/null");
    if (bin_.empty() || !std::filesystem::exists(bin_ + "/postgres")) {
        error_ = "no PostgreSQL server (scripts/install-deps installs it)";
        return;
    }
    uid_ = ::geteuid();
    gid_ = ::getegid();
    if (uid_ == 0) {
        const passwd* owner = ::getpwnam("postgres");
        if (!owner) {
            error_ = "no user postgres to run the server as";
            return;
        }
        uid_ = owner->pw_uid;
        gid_ = owner->pw_gid;
    }
    user_ = ::getpwuid(uid_) ? ::getpwuid(uid_)->pw_name : "postgres";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    if (::chown(folder_.c_str(), uid_, gid_) != 0) {
        error_ = "cannot give the folder to the server's user";
        return;
    }
    const std::string data = (folder_ / "data").string();
    if (!RunAsOwner({bin_ + "/initdb", "-D", data, "-U", user_, "--auth=trust", "-E", "UTF8", "--locale=C"})) {
        error_ = "initdb failed";
        return;
    }
    port_ = FreePort();
    const std::string log = (folder_ / "server.log").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        if (::getuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0))
            ::_exit(127);
        const std::string port = std::to_string(port_);
        ::execl((bin_ + "/postgres").c_str(), "postgres", "-D", data.c_str(), "-k", folder_.c_str(), "-p", port.c_str(), "-c",
                "listen_addresses=", "-c", "fsync=off", "-c", "max_connections=40", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    pid_ = pid;
    const std::string probe = "host=" + folder_.string() + " port=" + std::to_string(port_) + " dbname=postgres user=" + user_;
    for (int tries = 0; tries < 200; ++tries) {
        if (PQping(probe.c_str()) == PQPING_OK)
            return;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "the server ended at its start (" + log + ")";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = "the server did not answer";
}

PrivatePostgres::~PrivatePostgres()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGINT);  // the fast shutdown: sessions ended, the server out
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool PrivatePostgres::RunAsOwner(const std::vector<std::string>& command)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        if (::getuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0))
            ::_exit(127);
        if (::chdir(folder_.c_str()) != 0)
            ::_exit(127);
        std::vector<char*> argv;
        for (const std::string& part : command)
            argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string PrivatePostgres::NewDatabase(const std::string& name)
{
    const std::string base = "host=" + folder_.string() + " port=" + std::to_string(port_) + " user=" + user_;
    PGconn* connection = PQconnectdb((base + " dbname=postgres").c_str());
    // The name is the test's own, quoted as an identifier.
    char* quoted = PQescapeIdentifier(connection, name.c_str(), name.size());
    PGresult* result = PQexec(connection, ("CREATE DATABASE " + std::string(quoted ? quoted : "\"\"")).c_str());
    const bool made = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!made)
        error_ = PQresultErrorMessage(result);
    PQclear(result);
    PQfreemem(quoted);
    PQfinish(connection);
    return made ? base + " dbname=" + name : std::string();
}

}  // namespace testing_support
