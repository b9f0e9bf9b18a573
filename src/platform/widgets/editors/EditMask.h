#pragma once
// Edit masks as the windows write them: "mask;keepLiterals;blank", where '0'
// is a required digit, '9' an optional digit, 'L'/'l' a letter, 'A'/'a' a
// letter or digit, 'C'/'c' any character, '#' a digit or sign, '>' and '<'
// switch to upper and lower case, '<>' switches case conversion off, '\'
// takes the next character literally, '_' is a blank and everything else is
// a literal. "999999999999999;0; " is up to fifteen digits and nothing else.

#include <QChar>
#include <QString>
#include <QStringView>
#include <QValidator>
#include <QRegularExpression>

#include <algorithm>

#include <vector>

namespace editors {

struct EditMask {
    enum class Case { Keep, Upper, Lower };

    // Masks without literals are typed freely and checked by validator();
    // masks with literals become a positional input mask for QLineEdit.
    QString inputMask;
    QString pattern;
    std::vector<Case> cases; // per position, for the validator form
    bool keepLiterals = true;
    int positions = 0;
    std::vector<bool> literal; // per position of the input-mask form

    bool isEmpty() const { return positions == 0; }
    bool usesInputMask() const { return !inputMask.isEmpty(); }
    // The value to store from what a QLineEdit with inputMask shows.
    QString valueOf(const QString& displayText, QChar blank) const;
    QChar blank = u' ';
};

EditMask parseEditMask(QStringView mask);

// Validator for masks without literals: accepts any prefix of a match so that
// typing is free, and applies the mask's case conversion.
class MaskValidator : public QValidator {
public:
    MaskValidator(const EditMask& mask, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    QRegularExpression complete_;
    std::vector<EditMask::Case> cases_;
};

} // namespace editors
