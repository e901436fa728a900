#pragma once
// A PostgreSQL server of a test's or a benchmark's own: a cluster made in a temporary folder,
// listening only on a Unix socket in that folder under a port number no one else uses, ended by
// its process id when the object goes. Run as root, the cluster belongs to the "postgres" user
// the server's package makes (the server refuses to run as root).

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class PrivatePostgres {
public:
    PrivatePostgres();
    ~PrivatePostgres();
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;

    // False when the server could not be started (the reason in Error()).
    bool Running() const { return pid_ > 0; }
    const std::string& Error() const { return error_; }
    // A new database in the cluster, as a libpq connection string.
    std::string NewDatabase(const std::string& name);

private:
    bool RunAsOwner(const std::vector<std::string>& command);

    std::filesystem::path folder_;
    std::string bin_, user_, error_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace testing_support
