#include "platform/widgets/window/Skin.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <memory>

namespace widgets {

namespace {

// Text roles keep their greys: tinting text only costs contrast. Base stays
// white so that what can be typed into stands out from read-only displays.
constexpr QPalette::ColorRole surfaceRoles[] = {
    QPalette::Window, QPalette::Button, QPalette::Light, QPalette::Midlight,
    QPalette::Mid, QPalette::Dark, QPalette::Shadow, QPalette::AlternateBase,
    QPalette::ToolTipBase,
};

constexpr QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

QPalette fusionPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion ? fusion->standardPalette() : QPalette();
}

int normalisedHue(int hue)
{
    return ((hue % 360) + 360) % 360;
}

QColor turned(const QColor& colour, int hueOffset)
{
    if (colour.hsvHue() < 0)
        return colour;
    return QColor::fromHsv((colour.hsvHue() + hueOffset) % 360, colour.hsvSaturation(), colour.value(), colour.alpha()).toRgb();
}

QColor tinted(const QColor& colour, const Skin& skin)
{
    if (colour.hsvHue() >= 0)
        return turned(colour, skin.hue);
    const int saturation = skin.saturation * 255 / 100;
    return QColor::fromHsv(skin.hue, saturation, colour.value(), colour.alpha()).toRgb();
}

} // namespace

Skin Skin::fromConfiguredColour(int value)
{
    value = std::max(value, 0);
    return {normalisedHue(value / 100), value % 100};
}

QPalette skinPalette(const Skin& skin)
{
    const Skin normal{normalisedHue(skin.hue), std::clamp(skin.saturation, 0, 99)};
    QPalette palette = fusionPalette();
    for (const auto group : groups) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            if (colourRole == QPalette::NoRole)
                continue;
            const QColor colour = palette.color(group, colourRole);
            const bool surface = std::find(std::begin(surfaceRoles), std::end(surfaceRoles), colourRole)
                != std::end(surfaceRoles);
            palette.setColor(group, colourRole, surface ? tinted(colour, normal) : turned(colour, normal.hue));
        }
    }
    return palette;
}

SkinColours skinColours(const Skin& skin)
{
    const QPalette palette = skinPalette(skin);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    SkinColours colours;
    colours.buttonFace = palette.color(QPalette::Active, QPalette::Button);
    // Light enough for the black text of the wait notice.
    colours.global = QColor::fromHsv(highlight.hsvHue(), 90, 240).toRgb();
    colours.desktop = QColor::fromHsv(highlight.hsvHue(), std::max(highlight.hsvSaturation(), 120), 110).toRgb();
    colours.highlight = highlight;
    colours.highlightedText = palette.color(QPalette::Active, QPalette::HighlightedText);
    return colours;
}

SkinColours applySkin(const Skin& skin)
{
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(skinPalette(skin));
    return skinColours(skin);
}

} // namespace widgets
