/*
 * Stores the request before signalling, so slots reading request() see the new value.
 */
#include "surahinfo/SurahInfoPresenter.h"

namespace tarvilo {

void SurahInfoPresenter::setRequest(std::optional<SurahInfoRequest> request) {
    if (request == request_) {
        return;
    }
    request_ = std::move(request);
    Q_EMIT requestChanged();
}

} // namespace tarvilo
