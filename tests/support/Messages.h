#pragma once
// Every test program fails a test in which a window leaves a handler unconnected (the
// "ConnectHandlers:" warning). A test that provokes such reports on purpose holds this guard.

namespace testsupport {

class AllowHandlerReports {
public:
    AllowHandlerReports();
    ~AllowHandlerReports();
    AllowHandlerReports(const AllowHandlerReports&) = delete;
    AllowHandlerReports& operator=(const AllowHandlerReports&) = delete;
};

} // namespace testsupport
