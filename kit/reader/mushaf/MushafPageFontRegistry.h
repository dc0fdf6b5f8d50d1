#pragma once

#include "reader/mushaf/MushafPageFontProvider.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tarvilo {

class FontRegistrar;

/// The page fonts of one edition, registered with the process on first use and unregistered again when
/// they are no longer needed: at most `capacity()` fonts that are neither pinned nor held stay registered,
/// the least recently used going first. Pinned and held fonts come on top of that.
///
/// The registry holds one registrar reference on every font it knows, whether it added the font to the
/// process or found it registered already, and drops exactly those references; a font another owner
/// registered therefore stays in the process as long as that owner keeps it. After `unregisterAll()` the
/// registry is closed and registers nothing more. Destroying the registry drops whatever it still holds.
///
/// Confined to the GUI thread.
class MushafPageFontRegistry {
public:
    /// The outcome of registering one font file.
    struct Registration {
        /// The font's PostScript name.
        QString name;
        /// True when this registration added the font to the process; false when it was registered already.
        bool registeredHere = false;
        /// The registrar key the reference was taken on (the file's canonical path at registration).
        QString fileKey;

        bool operator==(const Registration&) const = default;
    };

    /// `capacity` below 1 counts as 1; `pinnedPages` are pages, kept as their font keys. Registers nothing.
    MushafPageFontRegistry(std::shared_ptr<const MushafPageFontProvider> provider, qint64 capacity,
                           const std::set<qint64>& pinnedPages);
    MushafPageFontRegistry(std::shared_ptr<const MushafPageFontProvider> provider, qint64 capacity,
                           const std::set<qint64>& pinnedPages, FontRegistrar& registrar);
    ~MushafPageFontRegistry();
    MushafPageFontRegistry(const MushafPageFontRegistry&) = delete;
    MushafPageFontRegistry& operator=(const MushafPageFontRegistry&) = delete;

    const MushafPageFontProvider& provider() const { return *provider_; }
    /// The provider, for work that may outlive the registry (a worker thread registering ahead of it).
    const std::shared_ptr<const MushafPageFontProvider>& sharedProvider() const { return provider_; }
    /// The registrar the registry registers fonts with.
    FontRegistrar& registrar() const { return registrar_; }
    qint64 capacity() const { return capacity_; }
    /// How far an eviction goes: once the fonts that are neither pinned nor held run over the capacity, the
    /// least recently used go until this many are left. Each font that leaves the process makes Qt drop its
    /// font database and the calling thread's font cache, and what was dropped is found again on next use,
    /// once for the fonts that left together; a registry that turns through many fonts therefore lets
    /// several go at once. At least 1 and at most the capacity (the capacity unless set); the capacity stays
    /// the bound.
    qint64 evictionFloor() const { return floor_; }
    void setEvictionFloor(qint64 floor);
    /// Font keys, not pages.
    const std::set<qint64>& pinnedPages() const { return pinnedKeys_; }

    /// The PostScript name of `page`'s font, registering it on first use; none when the font is unavailable
    /// (no file, not a usable font, no PostScript name) or the registry is closed. A failed lookup records
    /// nothing, so the next one tries again.
    std::optional<QString> fontName(qint64 page);

    /// `fontName` for a page whose font was registered elsewhere (`registration`, a reference its owner
    /// still holds): the registry takes its own reference on the same registration, without reading or
    /// resolving the file again.
    std::optional<QString> adopt(qint64 page, const Registration& registration);

    /// Adds one hold to the font key of each page (a page listed twice, two holds). Registers nothing and
    /// evicts nothing.
    void hold(const std::vector<qint64>& pages);
    /// Removes one hold from the font key of each page (keys without holds are skipped), then evicts what
    /// the capacity no longer allows.
    void release(const std::vector<qint64>& pages);

    /// Drops every font this registry holds, forgets every name and closes the registry. Hold counts stay.
    void unregisterAll();
    bool isClosed() const { return closed_; }

    /// Whether a name is known for the font key of `page`.
    bool isRegistered(qint64 page) const;
    /// The keys of every known name, ascending.
    std::vector<qint64> registeredKeys() const;
    /// The holds on the font key of `page`.
    int holdCount(qint64 page) const;

    /// Registers the font file at `url` with the process (a new reference when it is registered already) and
    /// gives its PostScript name; none, holding nothing, when the file is not a usable font or has no
    /// PostScript name. The caller owns the reference and drops it with `unregisterFont`.
    static std::optional<Registration> registerFont(const QString& url);
    static std::optional<Registration> registerFont(const QString& url, FontRegistrar& registrar);
    /// Drops the reference a successful `registerFont` took (even when the file has gone since). Caches that
    /// still hold the font are the caller's to empty first (see `forgetShapes`).
    static void unregisterFont(const Registration& registration);
    static void unregisterFont(const Registration& registration, FontRegistrar& registrar);

    /// Lets the GUI thread's shared caches go of everything shaped in the font named `fontName`, before the
    /// font is unregistered: whatever still held it would keep its face alive in Qt, which may then serve that
    /// face for a font registered later under the same internal identity, drawing a page with another font's
    /// glyphs. GUI thread only.
    static void forgetShapes(const QString& fontName);

private:
    /// The name known for `key`, marked as just used; none when it is not registered here.
    std::optional<QString> knownName(qint64 key);
    /// Keeps `registration`, a reference this registry now holds, as the font of `key`; returns its name.
    QString keep(qint64 key, const Registration& registration);
    void touch(qint64 key);
    void evict();
    void forget(qint64 key);

    std::shared_ptr<const MushafPageFontProvider> provider_;
    qint64 capacity_;
    qint64 floor_;
    std::set<qint64> pinnedKeys_;
    FontRegistrar& registrar_;
    std::map<qint64, QString> names_;
    /// The registrar key of every known name: the reference this registry drops for it.
    std::map<qint64, QString> urls_;
    /// Every key of `names_` once, least recently used first.
    std::vector<qint64> recent_;
    std::map<qint64, int> holds_;
    bool closed_ = false;
};

} // namespace tarvilo
