#pragma once
// The splash and about window: the product's picture and its revision line.
// Borderless, on top, centred on the desktop; it closes and frees itself one
// second after it is shown.

#include <QIcon>
#include <QWidget>

class Tfacercade : public QWidget {
    Q_OBJECT
public:
    explicit Tfacercade(QWidget* parent = nullptr);
    // Shows it and paints it at once; the one-second close starts when it is
    // first shown (counted from the next turn of the message loop).
    void muestre();
    // The product's mark, for the title bars of the module's windows.
    static QIcon icono();

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* event) override;

private:
    bool mostrado_ = false;
};
