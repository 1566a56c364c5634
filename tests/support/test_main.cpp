// The main of every test program: a QApplication on the offscreen platform, then GoogleTest.
#include "support/Messages.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

int allowedReports = 0;
QtMessageHandler previousHandler = nullptr;

void failOnHandlerReports(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && allowedReports == 0 && message.startsWith(QLatin1String("ConnectHandlers:")))
        ADD_FAILURE() << message.toStdString();
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

namespace testsupport {
AllowHandlerReports::AllowHandlerReports() { ++allowedReports; }
AllowHandlerReports::~AllowHandlerReports() { --allowedReports; }
} // namespace testsupport

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(failOnHandlerReports);
    return RUN_ALL_TESTS();
}
