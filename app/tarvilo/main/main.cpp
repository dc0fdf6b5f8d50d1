#include "TarviloApp.h"
#include "integrations/CommandLine.h"
#include "integrations/OutsideRequest.h"
#include "integrations/OutsideRequestRouter.h"
#include "localization/AppRelauncher.h"
#include "localization/LanguagePreference.h"
#include "platform/ApplicationStartup.h"
#include "platform/InstanceGuard.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const auto languageOverride = [] { return tarvilo::LanguagePreference::atLaunch().language(); };

    // Help, the version and a refused command line are answered on the terminal before anything starts: no
    // window, no display, no contact with a running instance.
    const tarvilo::CommandLine commandLine =
        tarvilo::CommandLine::parse(tarvilo::CommandLine::arguments(argc, argv));
    const auto* run = std::get_if<tarvilo::CommandLine::Run>(&commandLine.value);
    if (run == nullptr) {
        QCoreApplication terminal(argc, argv);
        tarvilo::ApplicationStartup::configureForTerminal(terminal, languageOverride);
        return commandLine.answer();
    }

    tarvilo::ApplicationStartup::catchTerminationSignals();
    QApplication application(argc, argv);
    tarvilo::ApplicationStartup::configure(application, languageOverride);

    // One instance per user: a later process hands its request (a link or a desktop action from its command
    // line, or just "come to the front") to the running one and ends.
    const tarvilo::OutsideRequest request = run->request;
    tarvilo::InstanceGuard guard(tarvilo::InstanceGuard::defaultSocketPath());
    if (guard.claim(request.toPayload()) == tarvilo::InstanceGuard::Claim::forwarded) {
        return 0;
    }

    tarvilo::TarviloApp app;
    QObject::connect(&guard, &tarvilo::InstanceGuard::messageReceived, &guard,
                     [&app](const QByteArray& payload) {
                         if (const std::optional<tarvilo::OutsideRequest> received =
                                 tarvilo::OutsideRequest::fromPayload(payload)) {
                             app.outsideRequests().handle(*received);
                         }
                     });
    tarvilo::AppRelauncher::setHandover({[&guard] { guard.release(); }, [&guard] { guard.listen(); }});
    app.outsideRequests().handle(request);
    const int status = QApplication::exec();
    tarvilo::AppRelauncher::setHandover({});
    return status;
}
