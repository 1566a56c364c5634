#pragma once
// Starting other programs and opening addresses on the desktop.
//
// A program is started by its absolute path, directly (no shell, no search path), with its
// own argument list; an address is opened with the desktop's default handler. Both report
// failure to the caller, who decides whether to stay silent.
//
// Tests never reach the desktop: a hook (RequestRecorder) takes every request instead, and
// without one nothing is started on the offscreen platform. All of this is for the GUI
// thread only.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace shell {

struct Request {
    enum class Kind { Program, Url };
    Kind kind = Kind::Program;
    QString program;       // absolute path of the program (Kind::Program)
    QStringList arguments; // its arguments (Kind::Program)
    QUrl url;              // the address (Kind::Url)
};

// Receives every valid request in place of the desktop; its result is the request's result.
using Hook = std::function<bool(const Request&)>;

// Installs a hook (an empty one restores the desktop) and returns the one it replaces.
Hook setHook(Hook hook);

// Whether requests that no hook takes reach the desktop. Off by default on the offscreen
// platform (the one tests run on), on everywhere else.
void setDesktopEnabled(bool enabled);
bool desktopEnabled();

// Starts the program at an absolute path, detached, with these arguments. A relative path
// is refused. Returns false with the reason in *error when it cannot be started.
bool startProgram(const QString& program, const QStringList& arguments = {},
                  QString* error = nullptr);

// Opens an address (a web address, or a local file as QUrl::fromLocalFile) with the desktop's
// default handler. Returns false with the reason in *error when that fails.
bool openUrl(const QUrl& url, QString* error = nullptr);

// For tests: while it lives, records every request instead of carrying it out, and answers
// each with the result set by setSucceed (true unless told otherwise).
class RequestRecorder {
public:
    explicit RequestRecorder(bool succeed = true);
    ~RequestRecorder();
    RequestRecorder(const RequestRecorder&) = delete;
    RequestRecorder& operator=(const RequestRecorder&) = delete;

    const QList<Request>& requests() const { return m_requests; }
    void setSucceed(bool succeed) { m_succeed = succeed; }
    void clear() { m_requests.clear(); }

private:
    QList<Request> m_requests;
    bool m_succeed;
    Hook m_previous;
};

} // namespace shell
