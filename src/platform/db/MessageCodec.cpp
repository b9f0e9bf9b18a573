#include "platform/db/MessageCodec.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <ibase.h>

#include <QStringEncoder>

#include <climits>
#include <cstring>
#include <optional>

namespace db {

namespace {

constexpr unsigned charsetOctets = 1;
constexpr unsigned charsetUnicodeFss = 3;
constexpr unsigned charsetUtf8 = 4;
// Firebird counts dates from 1858-11-17; QDate counts Julian days.
constexpr qint64 julianDayOfFirebirdEpoch = 2400001;
constexpr unsigned maxVaryingBytes = 32765;

QDate decodeDate(ISC_DATE d) { return QDate::fromJulianDay(julianDayOfFirebirdEpoch + d); }
QTime decodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }
ISC_DATE encodeDate(const QDate& d) { return static_cast<ISC_DATE>(d.toJulianDay() - julianDayOfFirebirdEpoch); }
ISC_TIME encodeTime(const QTime& t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }

template <typename T>
T load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

Value decimalValue(std::int64_t raw, int scale)
{
    if (scale < 0)
        return Value(Amount::fromScaledDecimal(raw, -scale));
    for (int i = 0; i < scale; ++i)
        raw *= 10;
    return Value(raw);
}

QByteArray readBlob(fb::Status& status, Transaction& transaction, ISC_QUAD id)
{
    QByteArray bytes;
    fb::guarded(status, [&](auto* st) {
        Firebird::IBlob* blob = transaction.database().handle()->openBlob(st, transaction.handle(), &id, 0, nullptr);
        try {
            char chunk[65535];
            for (;;) {
                unsigned got = 0;
                const int r = blob->getSegment(st, sizeof chunk, chunk, &got);
                if (r == Firebird::IStatus::RESULT_NO_DATA)
                    break;
                bytes.append(chunk, static_cast<qsizetype>(got));
            }
            blob->close(st);
        } catch (...) {
            blob->release();
            throw;
        }
    });
    return bytes;
}

ISC_QUAD writeBlob(fb::Status& status, Transaction& transaction, const QByteArray& bytes)
{
    ISC_QUAD id{};
    fb::guarded(status, [&](auto* st) {
        Firebird::IBlob* blob =
            transaction.database().handle()->createBlob(st, transaction.handle(), &id, 0, nullptr);
        try {
            constexpr qsizetype segment = 32768;
            for (qsizetype at = 0; at < bytes.size(); at += segment) {
                const qsizetype n = std::min(segment, bytes.size() - at);
                blob->putSegment(st, static_cast<unsigned>(n), bytes.constData() + at);
            }
            blob->close(st);
        } catch (...) {
            blob->release();
            throw;
        }
    });
    return id;
}

// Writes the text as UTF-8 into `capacity` bytes at `out`; the byte count,
// or nothing when it does not fit. The wire length usually leaves room for
// three bytes a character; a parameter cannot, so a long text is measured
// before it is copied.
std::optional<unsigned> writeUtf8(char* out, unsigned capacity, const QString& text)
{
    const qsizetype size = text.size();
    if (static_cast<qint64>(size) * 3 <= capacity) {
        // Codes and names are mostly ASCII, copied here without the
        // encoder's set-up; the encoder takes over at the first other letter.
        const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
        qsizetype ascii = 0;
        for (; ascii < size && s[ascii] < 0x80; ++ascii)
            out[ascii] = static_cast<char>(s[ascii]);
        if (ascii == size)
            return static_cast<unsigned>(size);
        QStringEncoder utf8(QStringEncoder::Utf8);
        return static_cast<unsigned>(utf8.appendToBuffer(out + ascii, QStringView(s + ascii, size - ascii)) - out);
    }
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > static_cast<qsizetype>(capacity))
        return std::nullopt;
    std::memcpy(out, bytes.constData(), static_cast<size_t>(bytes.size()));
    return static_cast<unsigned>(bytes.size());
}

Error doesNotFit(qsizetype bytes, size_t parameter)
{
    return Error::client(QStringLiteral("El texto de %1 bytes no cabe en el parámetro %2").arg(bytes).arg(parameter + 1));
}

bool isText(unsigned type) { return type == SQL_TEXT || type == SQL_VARYING; }

bool isExactNumeric(unsigned type) { return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64; }

// The value scaled to 10^-scale when that is exact and fits the type: then
// it travels in the column's own type and the server converts nothing.
std::optional<std::int64_t> exactInDeclared(const Value& value, const FieldLayout& declared)
{
    if (!isExactNumeric(declared.type) || declared.scale > 0 || declared.scale < -18)
        return std::nullopt;
    std::int64_t v = 0;
    int decimals = 0; // of v
    if (value.kind() == Value::Kind::Integer) {
        v = std::get<std::int64_t>(value.data());
    } else if (value.kind() == Value::Kind::Decimal) {
        v = std::get<Amount>(value.data()).scaled();
        decimals = 4;
    } else {
        return std::nullopt;
    }
    const int wanted = -declared.scale;
    for (; decimals < wanted; ++decimals) {
        if (__builtin_mul_overflow(v, 10, &v))
            return std::nullopt;
    }
    for (; decimals > wanted; --decimals) {
        if (v % 10 != 0)
            return std::nullopt; // the server must round: send it as it is
        v /= 10;
    }
    const std::int64_t limit = declared.type == SQL_SHORT ? 32767 : declared.type == SQL_LONG ? 2147483647 : INT64_MAX;
    if (v > limit || v < -limit - 1)
        return std::nullopt;
    return v;
}

unsigned roundedUp(unsigned bytes)
{
    // Rounding keeps the built metadata stable while lengths vary a little.
    const unsigned r = ((bytes + 63) / 64) * 64;
    return std::min(std::max(r, 64u), maxVaryingBytes);
}

// The type a bound value travels in; `exact` when exactInDeclared() holds.
FieldLayout wireTypeFor(const Value& value, const FieldLayout& declared, bool exact)
{
    FieldLayout w = declared;
    if (declared.type == SQL_BLOB || value.isNull())
        return w;
    w.subType = 0;
    w.scale = 0;
    w.charSet = 0;
    if (exact)
        return declared;
    if (value.kind() == Value::Kind::Double && (declared.type == SQL_DOUBLE || declared.type == SQL_D_FLOAT))
        return declared;
    switch (value.kind()) {
    case Value::Kind::Null: break;
    case Value::Kind::Integer: w.type = SQL_INT64; w.length = 8; break;
    case Value::Kind::Decimal: w.type = SQL_INT64; w.length = 8; w.scale = -4; break;
    case Value::Kind::Double: w.type = SQL_DOUBLE; w.length = 8; break;
    case Value::Kind::Boolean: w.type = SQL_BOOLEAN; w.length = 1; break;
    case Value::Kind::Date: w.type = SQL_TYPE_DATE; w.length = 4; break;
    case Value::Kind::Time: w.type = SQL_TYPE_TIME; w.length = 4; break;
    case Value::Kind::Timestamp: w.type = SQL_TIMESTAMP; w.length = 8; break;
    case Value::Kind::Text:
    case Value::Kind::Bytes: {
        const bool bytes = value.kind() == Value::Kind::Bytes;
        const unsigned size = static_cast<unsigned>(bytes ? std::get<QByteArray>(value.data()).size()
                                                          : std::get<QString>(value.data()).size() * 3);
        w.type = SQL_VARYING;
        w.charSet = bytes ? charsetOctets : (isText(declared.type) ? declared.charSet : charsetUtf8);
        if (w.charSet == 0)
            w.charSet = charsetUtf8;
        // A text longer than the column still reaches the server, which
        // refuses it with a truncation error instead of our cutting it.
        w.length = isText(declared.type) && declared.length >= size ? declared.length : roundedUp(size);
        break;
    }
    }
    return w;
}

ColumnType columnType(const FieldLayout& f)
{
    switch (f.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: return f.scale < 0 ? ColumnType::Decimal : ColumnType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return ColumnType::Float;
    case SQL_BOOLEAN: return ColumnType::Boolean;
    case SQL_TYPE_DATE: return ColumnType::Date;
    case SQL_TYPE_TIME: return ColumnType::Time;
    case SQL_TIMESTAMP: return ColumnType::Timestamp;
    case SQL_TEXT: return ColumnType::FixedText;
    case SQL_BLOB: return f.subType == isc_blob_text ? ColumnType::TextBlob : ColumnType::Blob;
    default: return ColumnType::Text;
    }
}

// Firebird gives the length of a text column in bytes of its character set.
int charactersOf(const FieldLayout& f)
{
    if (!isText(f.type))
        return 0;
    const unsigned bytesPerCharacter = f.charSet == charsetUtf8 ? 4 : f.charSet == charsetUnicodeFss ? 3 : 1;
    return static_cast<int>(f.length / bytesPerCharacter);
}

} // namespace

std::vector<FieldLayout> describeLayout(fb::Status& status, Firebird::IMessageMetadata* meta)
{
    return fb::guarded(status, [&](auto* st) {
        std::vector<FieldLayout> layout(meta->getCount(st));
        for (unsigned i = 0; i < layout.size(); ++i) {
            FieldLayout& f = layout[i];
            f.type = meta->getType(st, i) & ~1u;
            f.subType = meta->getSubType(st, i);
            f.scale = meta->getScale(st, i);
            f.length = meta->getLength(st, i);
            f.charSet = meta->getCharSet(st, i);
            f.offset = meta->getOffset(st, i);
            f.nullOffset = meta->getNullOffset(st, i);
        }
        return layout;
    });
}

std::shared_ptr<const ColumnSet> describeColumns(fb::Status& status, Firebird::IMessageMetadata* meta,
                                                 std::vector<FieldLayout>& layout)
{
    layout = describeLayout(status, meta);
    std::vector<Column> columns(layout.size());
    fb::guarded(status, [&](auto* st) {
        for (unsigned i = 0; i < layout.size(); ++i) {
            Column& c = columns[i];
            c.name = QString::fromUtf8(meta->getAlias(st, i));
            c.field = QString::fromUtf8(meta->getField(st, i));
            c.relation = QString::fromUtf8(meta->getRelation(st, i));
            if (c.name.isEmpty())
                c.name = c.field;
            c.type = columnType(layout[i]);
            c.decimals = c.type == ColumnType::Decimal ? -layout[i].scale : 0;
            c.characters = charactersOf(layout[i]);
            c.nullable = meta->isNullable(st, i);
        }
    });
    return std::make_shared<const ColumnSet>(std::move(columns));
}

QString TextCache::text(size_t column, const char* bytes, qsizetype size)
{
    if (size > longest || column >= columns_.size() || columns_[column].off)
        return QString::fromUtf8(bytes, size);
    Column& c = columns_[column];
    if (++c.lookups <= warmUp)
        return QString::fromUtf8(bytes, size);
    if (c.entries.empty())
        c.entries.resize(ways);
    std::uint32_t h = 2166136261u;
    for (qsizetype i = 0; i < size; ++i)
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
    Entry& e = c.entries[h % ways];
    if (e.bytes.size() == size && std::memcmp(e.bytes.constData(), bytes, static_cast<size_t>(size)) == 0) {
        ++c.hits;
        return e.text;
    }
    // After a fair sample, a column that rarely repeats is not worth the copies.
    if (c.lookups == warmUp + 2048 && c.hits < 512) {
        c.off = true;
        c.entries = {};
        return QString::fromUtf8(bytes, size);
    }
    e.bytes = QByteArray(bytes, size);
    e.text = QString::fromUtf8(bytes, size);
    return e.text;
}

void decodeRow(fb::Status& status, Transaction& transaction, const std::vector<FieldLayout>& layout,
               const unsigned char* buffer, std::vector<Value>& out, TextCache* texts)
{
    out.resize(layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
        const FieldLayout& f = layout[i];
        Value& v = out[i];
        if (load<short>(buffer + f.nullOffset)) {
            v.emplace<std::monostate>();
            continue;
        }
        const unsigned char* p = buffer + f.offset;
        auto exact = [&](std::int64_t raw) {
            if (f.scale < 0)
                v.emplace<Amount>(Amount::fromScaledDecimal(raw, -f.scale));
            else if (f.scale == 0)
                v.emplace<std::int64_t>(raw);
            else
                v = decimalValue(raw, f.scale);
        };
        switch (f.type) {
        case SQL_SHORT: exact(load<ISC_SHORT>(p)); break;
        case SQL_LONG: exact(load<ISC_LONG>(p)); break;
        case SQL_INT64: exact(load<ISC_INT64>(p)); break;
        case SQL_FLOAT: v.emplace<double>(static_cast<double>(load<float>(p))); break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT: v.emplace<double>(load<double>(p)); break;
        case SQL_BOOLEAN: v.emplace<bool>(load<FB_BOOLEAN>(p) != 0); break;
        case SQL_TYPE_DATE: v.emplace<QDate>(decodeDate(load<ISC_DATE>(p))); break;
        case SQL_TYPE_TIME: v.emplace<QTime>(decodeTime(load<ISC_TIME>(p))); break;
        case SQL_TIMESTAMP: {
            const auto ts = load<ISC_TIMESTAMP>(p);
            v.emplace<QDateTime>(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
            break;
        }
        case SQL_TEXT: {
            // CHAR columns arrive padded to their width; the padding is not data.
            const char* s = reinterpret_cast<const char*>(p);
            unsigned n = f.length;
            if (f.charSet == charsetOctets) {
                v.emplace<QByteArray>(s, static_cast<qsizetype>(n));
                break;
            }
            while (n > 0 && s[n - 1] == ' ')
                --n;
            if (texts)
                v.emplace<QString>(texts->text(i, s, static_cast<qsizetype>(n)));
            else
                v.emplace<QString>(QString::fromUtf8(s, static_cast<qsizetype>(n)));
            break;
        }
        case SQL_VARYING: {
            const unsigned n = load<unsigned short>(p);
            const char* s = reinterpret_cast<const char*>(p + 2);
            if (f.charSet == charsetOctets)
                v.emplace<QByteArray>(s, static_cast<qsizetype>(n));
            else if (texts)
                v.emplace<QString>(texts->text(i, s, static_cast<qsizetype>(n)));
            else
                v.emplace<QString>(QString::fromUtf8(s, static_cast<qsizetype>(n)));
            break;
        }
        case SQL_BLOB: {
            const QByteArray bytes = readBlob(status, transaction, load<ISC_QUAD>(p));
            v = f.subType == isc_blob_text ? Value(QString::fromUtf8(bytes)) : Value(bytes);
            break;
        }
        default:
            throw Error::client(QStringLiteral("Tipo de columna no soportado: %1").arg(f.type));
        }
    }
}

InputEncoder::~InputEncoder()
{
    if (wire_ && wire_ != declared_)
        wire_->release();
    if (declared_)
        declared_->release();
}

void InputEncoder::describe(fb::Status& status, Firebird::IMessageMetadata* declared)
{
    declared->addRef();
    declared_ = declared;
    declaredLayout_ = describeLayout(status, declared);
    wire_ = declared_;
    wireLayout_ = declaredLayout_;
    requested_ = declaredLayout_;
    buffer_.assign(fb::guarded(status, [&](auto* st) { return declared->getMessageLength(st); }), 0);
}

Firebird::IMessageMetadata* InputEncoder::encode(fb::Status& status, Transaction& transaction,
                                                 const std::vector<Value>& values)
{
    if (declaredLayout_.empty())
        return declared_;
    // Bound values mostly keep their types from one execution to the next:
    // they go straight into the message, which is rebuilt (and filled again)
    // only when one of them needs another type. Types are compared with the
    // ones asked of the message, so the second filling always fits.
    if (!fill(status, transaction, values)) {
        rebuild(status, values);
        fill(status, transaction, values);
    }
    return wire_;
}

void InputEncoder::rebuild(fb::Status& status, const std::vector<Value>& values)
{
    std::vector<FieldLayout> wanted(values.size());
    bool matchesDeclared = true;
    for (size_t i = 0; i < values.size(); ++i) {
        const Value& value = values[i];
        const FieldLayout& declared = declaredLayout_[i];
        // NULL travels in whatever type the message already has.
        wanted[i] = value.isNull() ? requested_[i]
                                   : wireTypeFor(value, declared, exactInDeclared(value, declared).has_value());
        matchesDeclared = matchesDeclared && wanted[i].sameWireType(declared);
    }
    requested_ = wanted;
    if (wire_ != declared_)
        wire_->release();
    if (matchesDeclared) {
        wire_ = declared_;
    } else {
        wire_ = fb::guarded(status, [&](auto* st) {
            Firebird::IMetadataBuilder* builder = declared_->getBuilder(st);
            try {
                for (unsigned i = 0; i < wanted.size(); ++i) {
                    builder->setType(st, i, wanted[i].type | 1u);
                    builder->setSubType(st, i, wanted[i].subType);
                    builder->setLength(st, i, wanted[i].length);
                    builder->setScale(st, i, wanted[i].scale);
                    builder->setCharSet(st, i, wanted[i].charSet);
                }
                Firebird::IMessageMetadata* built = builder->getMetadata(st);
                builder->release();
                return built;
            } catch (...) {
                builder->release();
                throw;
            }
        });
    }
    wireLayout_ = describeLayout(status, wire_);
    buffer_.assign(fb::guarded(status, [&](auto* st) { return wire_->getMessageLength(st); }), 0);
}

bool InputEncoder::fill(fb::Status& status, Transaction& transaction, const std::vector<Value>& values)
{
    unsigned char* buf = buffer_.data();
    for (size_t i = 0; i < values.size(); ++i) {
        const FieldLayout& f = wireLayout_[i];
        const Value& value = values[i];
        if (value.isNull()) {
            store<short>(buf + f.nullOffset, -1);
            continue;
        }
        const FieldLayout& declared = declaredLayout_[i];
        const std::optional<std::int64_t> exact = exactInDeclared(value, declared);
        if (!wireTypeFor(value, declared, exact.has_value()).sameWireType(requested_[i]))
            return false;
        store<short>(buf + f.nullOffset, 0);
        unsigned char* p = buf + f.offset;
        const auto& data = value.data();
        if (f.type == SQL_BLOB) {
            const QByteArray bytes = value.kind() == Value::Kind::Bytes ? std::get<QByteArray>(data)
                                                                        : value.toText().toUtf8();
            store(p, writeBlob(status, transaction, bytes));
            continue;
        }
        if (exact) {
            // Only exact numerics are exact: the slot has the declared type.
            if (f.type == SQL_SHORT)
                store<ISC_SHORT>(p, static_cast<ISC_SHORT>(*exact));
            else if (f.type == SQL_LONG)
                store<ISC_LONG>(p, static_cast<ISC_LONG>(*exact));
            else
                store<ISC_INT64>(p, *exact);
            continue;
        }
        switch (value.kind()) {
        case Value::Kind::Null: break;
        case Value::Kind::Integer: store<ISC_INT64>(p, std::get<std::int64_t>(data)); break;
        case Value::Kind::Decimal: store<ISC_INT64>(p, std::get<Amount>(data).scaled()); break;
        case Value::Kind::Double: store<double>(p, std::get<double>(data)); break;
        case Value::Kind::Boolean: store<FB_BOOLEAN>(p, std::get<bool>(data) ? 1 : 0); break;
        case Value::Kind::Date: store(p, encodeDate(std::get<QDate>(data))); break;
        case Value::Kind::Time: store(p, encodeTime(std::get<QTime>(data))); break;
        case Value::Kind::Timestamp: {
            const QDateTime& dt = std::get<QDateTime>(data);
            ISC_TIMESTAMP ts{encodeDate(dt.date()), encodeTime(dt.time())};
            store(p, ts);
            break;
        }
        case Value::Kind::Text: {
            const QString& text = std::get<QString>(data);
            const std::optional<unsigned> written = writeUtf8(reinterpret_cast<char*>(p + 2), f.length, text);
            if (!written)
                throw doesNotFit(text.toUtf8().size(), i);
            store<unsigned short>(p, static_cast<unsigned short>(*written));
            break;
        }
        case Value::Kind::Bytes: {
            const QByteArray& bytes = std::get<QByteArray>(data);
            if (static_cast<unsigned>(bytes.size()) > f.length)
                throw doesNotFit(bytes.size(), i);
            store<unsigned short>(p, static_cast<unsigned short>(bytes.size()));
            std::memcpy(p + 2, bytes.constData(), static_cast<size_t>(bytes.size()));
            break;
        }
        }
    }
    return true;
}

} // namespace db
