#include "audio/QtAudioPlaybackBackend.h"

#include "platform/AudioPlaybackError.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <memory>
#include <mpg123.h>
#include <mutex>
#include <vector>

namespace tarvilo {

namespace {

struct HandleCloser {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

/// Frames that must decode before a file counts as playable.
constexpr int framesChecked = 3;

} // namespace

QtAudioPlaybackBackend::QtAudioPlaybackBackend(QObject* parent) : QObject(parent) {}

QtAudioPlaybackBackend::~QtAudioPlaybackBackend() {
    release();
}

void QtAudioPlaybackBackend::checkDecodes(const QString& filePath) {
    if (!QFileInfo(filePath).isFile()) {
        throw AudioPlaybackError(filePath, QStringLiteral("no such file"));
    }
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    int error = MPG123_OK;
    const std::unique_ptr<mpg123_handle, HandleCloser> handle(mpg123_new(nullptr, &error));
    if (!handle) {
        throw AudioPlaybackError(filePath, QStringLiteral("no MP3 decoder"));
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Resyncing past junk is what makes a damaged file play as noise or silence: allow none.
    mpg123_param(handle.get(), MPG123_RESYNC_LIMIT, 0, 0.0);
    if (mpg123_open(handle.get(), QFile::encodeName(filePath).constData()) != MPG123_OK) {
        throw AudioPlaybackError(filePath, QStringLiteral("cannot be opened"));
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        throw AudioPlaybackError(filePath, QStringLiteral("is not MPEG audio"));
    }
    for (int frame = 0; frame < framesChecked; ++frame) {
        off_t number = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        const int result = mpg123_decode_frame(handle.get(), &number, &audio, &bytes);
        if (result == MPG123_DONE && frame > 0) {
            return;
        }
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            throw AudioPlaybackError(filePath, QStringLiteral("does not decode"));
        }
    }
}

void QtAudioPlaybackBackend::load(const QString& filePath) {
    checkDecodes(filePath);
    release();
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    output_->setVolume(1.0f);
    player_->setAudioOutput(output_);
    player_->setPlaybackRate(rate_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferedMedia:
            applyPendingSeek();
            break;
        case QMediaPlayer::EndOfMedia:
        case QMediaPlayer::InvalidMedia:
            playing_ = false;
            break;
        default:
            break;
        }
    });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { playing_ = false; });
    player_->setSource(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
}

bool QtAudioPlaybackBackend::isReady() const {
    if (!player_) {
        return false;
    }
    switch (player_->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::EndOfMedia:
        return true;
    default:
        return false;
    }
}

void QtAudioPlaybackBackend::applyPendingSeek() {
    if (!pendingSeekMs_ || !player_) {
        return;
    }
    const qint64 target = *pendingSeekMs_;
    pendingSeekMs_.reset();
    player_->setPosition(target);
    landingSeekMs_ = target;
    landingSince_.start();
}

qint64 QtAudioPlaybackBackend::currentTimeMs() const {
    if (!player_) {
        return 0;
    }
    if (pendingSeekMs_) {
        return *pendingSeekMs_;
    }
    const qint64 position = player_->position();
    if (landingSeekMs_) {
        const qint64 target = *landingSeekMs_;
        const bool arrived = position >= target - seekArrivalMs && position <= target + seekArrivalMs;
        if (!arrived && landingSince_.elapsed() < seekPatienceMs) {
            return target;
        }
        landingSeekMs_.reset();
    }
    return position;
}

void QtAudioPlaybackBackend::play() {
    if (!player_) {
        return;
    }
    playing_ = true;
    player_->play();
}

void QtAudioPlaybackBackend::pause() {
    if (!player_) {
        return;
    }
    playing_ = false;
    player_->pause();
}

void QtAudioPlaybackBackend::seek(qint64 ms) {
    if (!player_) {
        return;
    }
    pendingSeekMs_ = ms;
    landingSeekMs_.reset();
    if (isReady()) {
        applyPendingSeek();
    }
}

void QtAudioPlaybackBackend::stop() {
    release();
}

void QtAudioPlaybackBackend::setRate(double rate) {
    rate_ = rate;
    if (player_) {
        player_->setPlaybackRate(rate);
    }
}

void QtAudioPlaybackBackend::release() {
    playing_ = false;
    pendingSeekMs_.reset();
    landingSeekMs_.reset();
    if (player_) {
        disconnect(player_, nullptr, this, nullptr);
        player_->stop();
        delete player_;
        player_ = nullptr;
    }
    if (output_) {
        delete output_;
        output_ = nullptr;
    }
}

} // namespace tarvilo
