#include "audio/QtAudioPlaybackBackend.h"

#include "audio/MPG123HandleCloser.h"
#include "platform/AudioPlaybackError.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <mpg123.h>
#include <mutex>
#include <vector>

namespace tarvilo {

namespace {

/// Frames that must decode before a file counts as playable.
constexpr int framesChecked = 3;

} // namespace

QtAudioPlaybackBackend::QtAudioPlaybackBackend(QObject* parent)
    : QObject(parent), seekTimer_(new QTimer(this)) {
    seekTimer_->setInterval(int(seekRetryMs));
    connect(seekTimer_, &QTimer::timeout, this, &QtAudioPlaybackBackend::checkSeek);
}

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
    const std::unique_ptr<mpg123_handle, MPG123HandleCloser> handle(mpg123_new(nullptr, &error));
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
            scheduleSeek();
            break;
        case QMediaPlayer::EndOfMedia:
        case QMediaPlayer::InvalidMedia:
            playing_ = false;
            finishSeek();
            break;
        default:
            break;
        }
    });
    // A header-less MP3 learns its duration only while it plays, and cannot seek before.
    connect(player_, &QMediaPlayer::durationChanged, this, &QtAudioPlaybackBackend::scheduleSeek);
    connect(player_, &QMediaPlayer::seekableChanged, this, &QtAudioPlaybackBackend::scheduleSeek);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] {
        playing_ = false;
        finishSeek();
    });
    player_->setSource(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
}

bool QtAudioPlaybackBackend::isLoaded() const {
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

bool QtAudioPlaybackBackend::canSeek() const {
    return isLoaded() && player_->duration() > 0 && player_->isSeekable();
}

void QtAudioPlaybackBackend::scheduleSeek() {
    if (seekScheduled_) {
        return;
    }
    seekScheduled_ = true;
    // The player drops a seek asked while it is still announcing a change of its own.
    QMetaObject::invokeMethod(
        this,
        [this] {
            seekScheduled_ = false;
            advanceSeek();
        },
        Qt::QueuedConnection);
}

void QtAudioPlaybackBackend::advanceSeek() {
    if (!player_) {
        return;
    }
    if (seekTargetMs_ && !seekAsked_) {
        if (canSeek()) {
            player_->setPosition(*seekTargetMs_);
            seekAsked_ = true;
            seekAskedSince_.start();
            if (!seekTrying_.isValid()) {
                seekTrying_.start();
            }
            seekTimer_->start();
            output_->setMuted(false);
        } else if (playing_ && isLoaded()) {
            // Only playing teaches this media its duration: play it unheard until the target is
            // asked. Asking now is refused, but makes the media reckon its duration at once.
            output_->setMuted(true);
            if (!seekTrying_.isValid()) {
                seekTrying_.start();
                seekTimer_->start();
            }
            if (player_->playbackState() != QMediaPlayer::PlayingState) {
                player_->play();
            }
            if (!seekNudged_) {
                seekNudged_ = true;
                player_->setPosition(*seekTargetMs_);
            }
            return;
        } else {
            // Still loading: playback starts once the target has been asked.
            return;
        }
    }
    // Started while it still prerolls, the player flushes its pipeline as the decoder adds its output
    // and can deadlock with it: playback waits until the media has loaded.
    if (playing_ && isLoaded() && player_->playbackState() != QMediaPlayer::PlayingState) {
        player_->play();
    }
}

void QtAudioPlaybackBackend::checkSeek() {
    if (!player_ || !seekTargetMs_) {
        finishSeek();
        return;
    }
    const qint64 position = player_->position();
    if (seekAsked_ && position >= *seekTargetMs_ - seekArrivalMs && hasArrived(position)) {
        // Landed; the target is reported until the clock has gone on from it (right after the seek the
        // player reports the target itself, whether or not the media took it).
        if (position > *seekTargetMs_) {
            finishSeek();
        }
        return;
    }
    if (seekTrying_.isValid() && seekTrying_.elapsed() >= seekPatienceMs) {
        // The media does not take the seek: go on from wherever it is.
        finishSeek();
        if (playing_ && player_->playbackState() != QMediaPlayer::PlayingState) {
            player_->play();
        }
        return;
    }
    if (seekAsked_ && seekAskedSince_.elapsed() >= seekRetryMs && canSeek()) {
        // The media took the seek too early and dropped it: ask again.
        player_->setPosition(*seekTargetMs_);
        seekAskedSince_.start();
    }
}

bool QtAudioPlaybackBackend::hasArrived(qint64 position) const {
    // Read late, the clock may have gone on from the target by as much as the time since it was asked.
    const qint64 since = seekAskedSince_.isValid() ? seekAskedSince_.elapsed() : 0;
    const qint64 latest = *seekTargetMs_ + seekArrivalMs + qint64(double(since) * std::max(rate_, 1.0));
    return position <= latest;
}

void QtAudioPlaybackBackend::finishSeek() {
    seekTargetMs_.reset();
    seekAsked_ = false;
    seekAskedSince_.invalidate();
    seekTrying_.invalidate();
    seekTimer_->stop();
    if (output_) {
        output_->setMuted(false);
    }
}

qint64 QtAudioPlaybackBackend::currentTimeMs() const {
    if (!player_) {
        return 0;
    }
    const qint64 position = player_->position();
    if (seekTargetMs_) {
        if (!seekAsked_ || position <= *seekTargetMs_ || !hasArrived(position)) {
            reportedMs_ = *seekTargetMs_;
            reportedAt_.start();
            return *seekTargetMs_;
        }
        // The clock has gone on from the target: it is reported from now on.
        seekTargetMs_.reset();
    }
    if (!reportedMs_) {
        reportedMs_ = position;
    } else if (playing_ && player_->playbackState() == QMediaPlayer::PlayingState) {
        // The output's clock stands still while the sound server starves and then jumps ahead, and may
        // step back a little when it corrects its skew. Reported, it never runs back and goes on at most
        // as fast as the wall clock plus a little, so that it catches up with a jump gradually.
        const qint64 elapsed = reportedAt_.isValid() ? reportedAt_.elapsed() : 0;
        const qint64 limit = *reportedMs_ + qint64(double(elapsed) * rate_) + catchUpMs;
        reportedMs_ = std::clamp(position, *reportedMs_, std::max(*reportedMs_, limit));
    } else {
        // Paused or ended: the time stands where the output stopped.
        reportedMs_ = std::max(*reportedMs_, position);
    }
    reportedAt_.start();
    return *reportedMs_;
}

void QtAudioPlaybackBackend::play() {
    if (!player_) {
        return;
    }
    playing_ = true;
    advanceSeek();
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
    seekTargetMs_ = ms;
    reportedMs_.reset();
    seekAsked_ = false;
    seekAskedSince_.invalidate();
    seekTrying_.invalidate();
    advanceSeek();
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
    finishSeek();
    seekNudged_ = false;
    reportedMs_.reset();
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
