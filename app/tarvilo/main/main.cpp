#include "TarviloApp.h"
#include "integrations/CommandLine.h"
#include "integrations/OutsideRequest.h"
#include "integrations/OutsideRequestRouter.h"
#include "localization/AppRelauncher.h"
#include "localization/LanguagePreference.h"
#include "platform/ApplicationStartup.h"
#include "platform/InstanceGuard.h"

#include <QApplication>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char* argv[]) {
#ifdef __GLIBC__
    // Page images of a megabyte and more are made and dropped at every page turn, some on worker threads:
    // taken straight from the system and given back whole, they leave no freed heap behind to swell the
    // process while it reads on.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // One arena for every thread: the page preparer's kept threads free what they allocate for each spread,
    // and in arenas of their own that memory stayed resident beside the GUI thread's (2-3 MB more at the
    // peak of a long reading). The threads seldom allocate at the same moment.
    mallopt(M_ARENA_MAX, 1);
#endif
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
    switch (guard.claim(request.toPayload())) {
    case tarvilo::InstanceGuard::Claim::forwarded:
        return 0;
    case tarvilo::InstanceGuard::Claim::queued:
        std::fprintf(stderr, "%s\n", qPrintable(qtTrId("app.instance.queued")));
        return 0;
    case tarvilo::InstanceGuard::Claim::busy:
        std::fprintf(stderr, "%s\n", qPrintable(qtTrId("app.instance.busy")));
        return 1;
    case tarvilo::InstanceGuard::Claim::primary:
    case tarvilo::InstanceGuard::Claim::unavailable:
        break;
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
