#pragma once

#include <QtGlobal>
#include <variant>

namespace tarvilo {

/// One progress report of an edition install.
struct VarozaVnstallProgress {
    /// Before each font is copied (`done` = its 0-based index), and once more after the last with `done`
    /// equal to `total`.
    struct CopyingFonts {
        qint64 done = 0;
        qint64 total = 0;
        bool operator==(const CopyingFonts&) const = default;
    };
    /// The source files were found complete.
    struct Checking {
        bool operator==(const Checking&) const = default;
    };
    /// The staging folder was created; the text import follows.
    struct ImportingText {
        bool operator==(const ImportingText&) const = default;
    };
    /// Just before the commit.
    struct Finishing {
        bool operator==(const Finishing&) const = default;
    };
    using Phase = std::variant<CopyingFonts, Checking, ImportingText, Finishing>;

    static VarozaVnstallProgress copyingFonts(qint64 done, qint64 total) {
        return {CopyingFonts{done, total}};
    }
    static VarozaVnstallProgress checking() { return {Checking{}}; }
    static VarozaVnstallProgress importingText() { return {ImportingText{}}; }
    static VarozaVnstallProgress finishing() { return {Finishing{}}; }

    Phase phase;

    bool operator==(const VarozaVnstallProgress&) const = default;
};

} // namespace tarvilo
