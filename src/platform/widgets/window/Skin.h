#pragma once
// The skin: the colour scheme every window shares, given by a hue offset and
// a saturation. The configured main-window colour holds both in one number,
// hue × 100 + saturation (8015 is hue 80, saturation 15). The hue turns the
// colours of Qt's Fusion palette round the colour wheel; the saturation
// tints its grey surfaces (buttons, window backgrounds) with that hue, so
// saturation 0 keeps them grey.

#include <QColor>
#include <QPalette>

namespace widgets {

struct Skin {
    int hue = 80;        // degrees, 0..359
    int saturation = 0;  // percent, 0..99

    static Skin fromConfiguredColour(int value);
    friend bool operator==(const Skin&, const Skin&) = default;
};

// The colours that windows and the status bar read from the skin.
struct SkinColours {
    QColor buttonFace;
    QColor global;      // the status bar while data is being fetched
    QColor desktop;     // behind the white text of the status bar's fixed panel
    QColor highlight;
    QColor highlightedText;
};

QPalette skinPalette(const Skin& skin);
SkinColours skinColours(const Skin& skin);
// Sets the Fusion style (once) and the skin's palette on the application.
SkinColours applySkin(const Skin& skin);

} // namespace widgets
