#pragma once
// A refusal of the page layer (a damaged page snapshot, a picture that is not
// one, a file that could not be written), carrying the Spanish text to show.

#include <QString>

#include <stdexcept>

namespace report {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace report
