/*
 * Copies the mode's state into plain values, so that two contents can be compared and the view can
 * skip one that is equal.
 */
#include "pagereader/MemorizationBarContent.h"

#include "pagereader/MemorizationText.h"
#include "reader/memorization/MemorizationMode.h"

namespace tarvilo {

MemorizationBarContent MemorizationBarContent::make(const MemorizationMode& memorization,
                                                    const std::optional<MemorizationPlayback>& playback) {
    MemorizationBarContent content;
    content.revealedCount = memorization.revealedCount();
    content.lineCount = memorization.lineCount();
    content.progress = MemorizationText::progress(content.revealedCount, content.lineCount);
    content.showsHint = memorization.showsFirstWordHint();
    content.hasHiddenLine = memorization.nextHiddenLine().has_value();
    // Without recitation canListen stays false and both repeat strings stay empty. A recitation
    // that has no repeatTitle function gets an empty title, which then also goes into the label.
    if (playback) {
        content.canListen = true;
        content.repeatTitle = playback->repeatTitle ? playback->repeatTitle() : QString();
        content.repeatLabel = qtTrId("player.repeat.label").arg(content.repeatTitle);
    }
    return content;
}

} // namespace tarvilo
