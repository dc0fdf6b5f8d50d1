#pragma once

#include "design/components/TarviloLabel.h"

namespace tarvilo {

/// The title over a group of settings: the text of a catalogue key in the label style and the muted text
/// colour, presented as a heading.
class SettingsSectionTitle : public TarviloLabel {
    Q_OBJECT

public:
    explicit SettingsSectionTitle(const char* key, QWidget* parent = nullptr);
};

} // namespace tarvilo
