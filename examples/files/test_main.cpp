// The browser's tests run as an ordinary user. Root may read every folder, and the tests need a
// folder that the program cannot read, made the way a user meets one: without permissions.
#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

bool DropRootPrivileges() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setresgid(kNoGroup, kNoGroup, kNoGroup) == 0 &&
           setresuid(kNobody, kNobody, kNobody) == 0 && geteuid() == kNobody;
}

}  // namespace

int main(int argc, char** argv) {
    if (!DropRootPrivileges()) {
        std::perror("kivfiles_tests: cannot give up root privileges");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
