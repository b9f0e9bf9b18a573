#pragma once
// Internal: moving values in and out of Firebird message buffers.

#include "platform/db/FbApi.h"
#include "platform/db/Row.h"
#include "platform/db/Value.h"

#include <memory>
#include <vector>

namespace db {

class Transaction;

struct FieldLayout {
    unsigned type = 0; // without the nullable bit
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;

    bool sameWireType(const FieldLayout& o) const
    {
        return type == o.type && subType == o.subType && scale == o.scale && length == o.length
            && charSet == o.charSet;
    }
};

std::vector<FieldLayout> describeLayout(fb::Status& status, Firebird::IMessageMetadata* meta);

std::shared_ptr<const ColumnSet> describeColumns(fb::Status& status, Firebird::IMessageMetadata* meta,
                                                 std::vector<FieldLayout>& layout);

// Short texts repeat down a column (codes, units, flags): a cursor keeps the
// last ones per column and hands out the same shared string instead of a
// new one. A column whose texts do not repeat stops being cached.
class TextCache {
public:
    explicit TextCache(size_t columns) : columns_(columns) {}
    QString text(size_t column, const char* bytes, qsizetype size);

private:
    static constexpr qsizetype longest = 64;
    static constexpr size_t ways = 4096;
    // Small results never pay for a cache: it starts after this many texts.
    static constexpr unsigned warmUp = 256;
    struct Entry {
        QByteArray bytes;
        QString text;
    };
    struct Column {
        std::vector<Entry> entries;
        unsigned lookups = 0;
        unsigned hits = 0;
        bool off = false;
    };
    std::vector<Column> columns_;
};

// Decodes one fetched message; blobs are read whole through the transaction.
void decodeRow(fb::Status& status, Transaction& transaction, const std::vector<FieldLayout>& layout,
               const unsigned char* buffer, std::vector<Value>& out, TextCache* texts = nullptr);

// Builds the input message of a statement. Each value travels in its own type;
// the metadata is rebuilt only when the kinds of the bound values change.
class InputEncoder {
public:
    InputEncoder() = default;
    InputEncoder(const InputEncoder&) = delete;
    ~InputEncoder();

    void describe(fb::Status& status, Firebird::IMessageMetadata* declared);
    Firebird::IMessageMetadata* encode(fb::Status& status, Transaction& transaction,
                                       const std::vector<Value>& values);
    unsigned char* buffer() { return buffer_.empty() ? nullptr : buffer_.data(); }

private:
    // False, before the first value it cannot hold, when the message has
    // another type than a value needs.
    bool fill(fb::Status& status, Transaction& transaction, const std::vector<Value>& values);
    void rebuild(fb::Status& status, const std::vector<Value>& values);

    Firebird::IMessageMetadata* declared_ = nullptr;
    std::vector<FieldLayout> declaredLayout_;
    Firebird::IMessageMetadata* wire_ = nullptr; // declared_ or a built one
    std::vector<FieldLayout> wireLayout_;
    // The types the wire message was built with, as asked: what the
    // metadata reports back may be spelled otherwise.
    std::vector<FieldLayout> requested_;
    std::vector<unsigned char> buffer_;
};

} // namespace db
