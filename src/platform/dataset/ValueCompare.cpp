#include "platform/dataset/ValueCompare.h"

namespace dataset {

namespace {

using K = db::Value::Kind;

bool isNumber(K k) { return k == K::Integer || k == K::Decimal || k == K::Double || k == K::Boolean; }

template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int compareValues(const db::Value& a, const db::Value& b, bool caseInsensitive)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const K ka = a.kind();
    const K kb = b.kind();
    if (isNumber(ka) && isNumber(kb)) {
        if (ka == K::Double || kb == K::Double)
            return threeWay(a.toDouble(), b.toDouble());
        return threeWay(a.toAmount(), b.toAmount());
    }
    if ((ka == K::Date || ka == K::Timestamp) && (kb == K::Date || kb == K::Timestamp))
        return threeWay(a.toTimestamp(), b.toTimestamp());
    if (ka == K::Time && kb == K::Time)
        return threeWay(a.toTime(), b.toTime());
    if (ka == K::Bytes && kb == K::Bytes)
        return threeWay(a.toBytes(), b.toBytes());
    const int c = QString::compare(a.toText(), b.toText(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool startsWith(const db::Value& value, const db::Value& prefix, bool caseInsensitive)
{
    if (prefix.isNull())
        return true;
    if (value.isNull())
        return false;
    return value.toText().startsWith(prefix.toText(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

} // namespace dataset
