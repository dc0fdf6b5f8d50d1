#pragma once

#include <QString>
#include <optional>

namespace tarvilo {

/// The on-disk state of an unfinished transfer: the destination file holds the bytes received so far and
/// a resume record beside it (the destination's name with ".resume" added) holds the server's validator
/// of those bytes, exactly as the server sent it.
struct PartialDownload {
    /// Where a transfer of the destination continues: after `offset` bytes, if the server's resource still
    /// matches `validator`.
    struct ResumePoint {
        qint64 offset = 0;
        QString validator;
        bool operator==(const ResumePoint&) const = default;
    };

    /// The path extension of the resume record.
    static constexpr const char* recordExtension = "resume";
    /// A record longer than this is not one the transfer wrote and is ignored.
    static constexpr qint64 maximumRecordSize = 4096;

    /// The resume record of `destination`: partial-002.mp3 → partial-002.mp3.resume.
    static QString resumeRecordPath(const QString& destination);

    /// The resume point of `destination`, or none when the record is missing, unreadable, not UTF-8,
    /// blank (after trimming white space and line breaks) or holds control characters, or when the
    /// destination is missing or empty.
    static std::optional<ResumePoint> resumePoint(const QString& destination);
};

/// Removes `destination` and its resume record, ignoring every failure (a missing file is fine).
void discardPartialDownload(const QString& destination);

} // namespace tarvilo
