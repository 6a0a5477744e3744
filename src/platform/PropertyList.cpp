// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PropertyList.h"

#include "platform/Files.h"
#include "platform/FlatPlistReader.h"
#include "platform/PropertyListBounds.h"
#include "platform/PropertyListGuard.h"

#include <cmath>
#include <limits>
#include <memory>
#include <plist/plist.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <vector>

namespace {

// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
const QDateTime &referenceDate()
{
    // A function-local static is built once, on first use, and that first use is thread-safe.
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return reference;
}

struct PlistDeleter
{
    // Used by toXml() through PlistPtr, so the whole tree is freed on every return path.
    void operator()(void *node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// The context our translations of this file's texts are filed under.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PropertyList)
};

// libplist's tree as QVariants: every container walked once with libplist's
// iterators (looking items up by index takes time that grows with the
// index), counting values and bytes against the limits on the way.
class Conversion
{
public:
    explicit Conversion(const PropertyListLimits &limits)
        : m_limits(limits)
    {
    }

    PropertyList::Error error() const { return m_error; }

    // The outermost value is at level 1.
    QVariant convert(plist_t node, int level)
    {
        // An error is sticky: once it is set, every later call returns an invalid QVariant, so the
        // enclosing array and dictionary loops stop at their next check. A null node also gives an
        // invalid QVariant.
        if (m_error != PropertyList::Error::None || !node)
            return {};
        // The root is at level 1, so with a depth limit of 64 a value at the 65th nested level
        // fails.
        if (level > m_limits.depth) {
            m_error = PropertyList::Error::TooDeep;
            return {};
        }
        switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return counted(bool(value));
        }
        case PLIST_UINT: {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            // Reading the 64 bits back as signed undoes the cast in fromVariant(): -1, written as
            // 0xFFFFFFFFFFFFFFFF, comes back as -1.
            return counted(qlonglong(int64_t(value)));
        }
        case PLIST_UID: {
            uint64_t value = 0;
            plist_get_uid_val(node, &value);
            return counted(qlonglong(int64_t(value)));
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return counted(value);
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            char *value = nullptr;
            if (plist_get_node_type(node) == PLIST_KEY)
                plist_get_key_val(node, &value);
            else
                plist_get_string_val(node, &value);
            // A null string from libplist becomes an empty QString. The buffer is owned here and
            // freed once it has been copied.
            const QString text = value ? QString::fromUtf8(value) : QString();
            free(value);
            // Text is charged by its QString length (UTF-16 units), not by its UTF-8 bytes.
            return counted(text, text.size());
        }
        case PLIST_DATA: {
            char *value = nullptr;
            uint64_t length = 0;
            plist_get_data_val(node, &value, &length);
            const QByteArray bytes(value, qsizetype(length));
            free(value);
            return counted(bytes, bytes.size());
        }
        case PLIST_DATE: {
            int32_t seconds = 0;
            int32_t micro = 0;
            plist_get_date_val(node, &seconds, &micro);
            // Microseconds are truncated to milliseconds: 10 s and 2500 µs become 10002 ms after
            // the reference date.
            return counted(referenceDate().addMSecs(qint64(seconds) * 1000 + micro / 1000));
        }
        case PLIST_ARRAY:
            return array(node, level);
        case PLIST_DICT:
            return dictionary(node, level);
        default:
            return {};
        }
    }

private:
    QVariant counted(const QVariant &value, qint64 bytes = 0)
    {
        if (!count(bytes))
            return {};
        return value;
    }

    // Each call counts one value and adds its bytes. With a limit of 3 values, the fourth call
    // sets TooLarge, and every later call returns false.
    bool count(qint64 bytes)
    {
        m_bytes += bytes;
        if (++m_values > m_limits.values || m_bytes > m_limits.bytes)
            m_error = PropertyList::Error::TooLarge;
        return m_error == PropertyList::Error::None;
    }

    QVariant array(plist_t node, int level)
    {
        // The container counts as a value of its own before any of its items.
        if (!count(0))
            return {};
        QVariantList list;
        plist_array_iter it = nullptr;
        plist_array_new_iter(node, &it);
        if (!it)
            return list;
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, it, &item);
            if (!item)
                break;
            // On an error, convert() appends an invalid QVariant and the loop breaks.
            // parseGeneral() throws the partial list away.
            list.append(convert(item, level + 1));
            if (m_error != PropertyList::Error::None)
                break;
        }
        // The breaks above also end here, so the iterator is freed on every path that created it.
        free(it);
        return list;
    }

    QVariant dictionary(plist_t node, int level)
    {
        if (!count(0))
            return {};
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it)
            return map;
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            if (!key)
                break;
            const QString name = QString::fromUtf8(key);
            free(key);
            // The key is a value of its own in the tree.
            if (!count(name.size()))
                break;
            map.insert(name, convert(value, level + 1));
            if (m_error != PropertyList::Error::None)
                break;
        }
        free(it);
        return map;
    }

    PropertyListLimits m_limits;
    qint64 m_values = 0;
    qint64 m_bytes = 0;
    PropertyList::Error m_error = PropertyList::Error::None;
};

// The first child of a container: the first item of an array, the first
// value of a dictionary (with its key node).
plist_t firstChild(plist_t node, plist_t *key)
{
    *key = nullptr;
    // Index 0 of an array is a quick lookup. A dictionary needs an iterator to reach its first
    // entry.
    if (plist_get_node_type(node) == PLIST_ARRAY)
        return plist_array_get_size(node) > 0 ? plist_array_get_item(node, 0) : nullptr;
    if (plist_get_node_type(node) != PLIST_DICT)
        return nullptr;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    if (!it)
        return nullptr;
    char *name = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(node, it, &name, &value);
    free(name);
    free(it);
    // The key node is looked up from its value so that freeDeepTree() can free it as well.
    if (value)
        *key = plist_dict_item_get_key(value);
    return value;
}

// libplist frees a tree recursively, one call per level: a list nested a few
// hundred thousand levels deep (a few megabytes of XML) would overflow the
// stack. Such a tree is taken apart from below, one node at a time; each
// node freed is its parent's first child (or first value after its key), so
// unhooking it is quick.
void freeDeepTree(plist_t root)
{
    // An explicit stack of open containers takes the place of recursion. Each node is freed only
    // once it has no children left.
    std::vector<plist_t> path{root};
    while (!path.empty()) {
        plist_t node = path.back();
        plist_t key = nullptr;
        plist_t child = firstChild(node, &key);
        // A childless node is popped but left in place unless it is the root, because its parent
        // then finds it as its first child and frees it with its key. For [[x]]: x is freed, the
        // inner list is popped, then freed from the outer list, and the outer list is freed last.
        if (!child) {
            path.pop_back();
            if (path.empty())
                plist_free(node);
            continue; // its parent frees it next, as its first child
        }
        plist_t itsKey = nullptr;
        // A child that has children of its own becomes the next node to empty. A leaf child is
        // freed at once, which keeps the loop's work per node small.
        if (firstChild(child, &itsKey)) {
            path.push_back(child);
            continue;
        }
        plist_free(child);
        // In a dictionary the key is a node of its own, beside its value, so it is freed after the
        // value.
        if (key)
            plist_free(key);
    }
}

plist_t fromVariant(const QVariant &value, int depth)
{
    // Deeper nesting makes the whole conversion fail. The root is at depth 0, so at most 513
    // levels are written.
    if (depth > 512)
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Signed values go in as their two's-complement bits, and convert() reads them back as
        // signed.
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::ULongLong:
        return plist_new_uint(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return nullptr;
        const qint64 msecs = referenceDate().msecsTo(date);
        // floor keeps the microsecond part from being negative. For msecs = -1500, seconds is -2
        // and the remainder is 500 ms, which gives 500000 µs.
        const qint64 seconds = qint64(std::floor(double(msecs) / 1000.0));
        // 32-bit seconds reach about 68 years either side of 2001. A date outside that range fails
        // the whole write.
        if (seconds < std::numeric_limits<int32_t>::min() ||
            seconds > std::numeric_limits<int32_t>::max())
            return nullptr;
        // Dates are made only with plist_new_date: setting a date node's value
        // afterwards corrupts it in the libplist we build against.
        return plist_new_date(int32_t(seconds), int32_t((msecs - seconds * 1000) * 1000));
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        plist_t array = plist_new_array();
        // toList() also turns a QStringList into a list of QString values.
        for (const QVariant &item : value.toList()) {
            plist_t child = fromVariant(item, depth + 1);
            // One item of an unsupported type fails the whole tree. The array built so far is
            // freed, along with the children already appended.
            if (!child) {
                plist_free(array);
                return nullptr;
            }
            plist_array_append_item(array, child);
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            plist_t child = fromVariant(it.value(), depth + 1);
            if (!child) {
                plist_free(dict);
                return nullptr;
            }
            plist_dict_set_item(dict, it.key().toUtf8().constData(), child);
        }
        return dict;
    }
    default:
        // An invalid QVariant, QVariantHash or any other type gives null. toXml() then returns
        // empty, and isPropertyListValue() returns false.
        return nullptr;
    }
}

} // namespace

namespace PropertyList {

QString Parsed::errorText() const
{
    switch (error) {
    case Error::None:
        return QString();
    case Error::NotAPropertyList:
        return Texts::tr("not a property list");
    case Error::TooLarge:
        // %L1 gives the value limit with locale grouping; the byte limit is shown as a readable
        // size.
        return Texts::tr(
                   "too large: it expands to more values or text than a property list may hold "
                   "(%L1 values, %2 of text)")
            .arg(limits.values)
            .arg(QLocale().formattedDataSize(limits.bytes));
    case Error::TooDeep:
        return Texts::tr("too large: it is nested more than %L1 levels deep").arg(limits.depth);
    }
    return QString();
}

// Text that is not binary is first measured by its tags, so oversized XML is refused before the
// flat reader sees it. When the flat reader gives no map, parseGeneral() measures the data again.
Parsed parse(const QByteArray &data, const Limits &limits)
{
    // The quick road is held to the same count of values.
    if (!data.startsWith("bplist00") &&
        PropertyListBounds::measureXml(data, limits) == PropertyListBounds::Verdict::TooLarge)
        return Parsed{QVariant(), Error::TooLarge, limits};
    if (std::optional<QVariantMap> flat = FlatPlistReader::read(data))
        return Parsed{QVariant(*flat), Error::None, limits};
    return parseGeneral(data, limits);
}

Parsed parseGeneral(const QByteArray &data, const Limits &limits)
{
    auto failed = [&limits](Error error) { return Parsed{QVariant(), error, limits}; };
    // plist_from_memory takes a 32-bit length, so larger data can never be handed over whole.
    if (data.isEmpty() || data.size() > std::numeric_limits<uint32_t>::max())
        return failed(Error::NotAPropertyList);
    // The "bplist00" header picks the binary measure. Anything else is counted as XML.
    const PropertyListBounds::Verdict verdict =
        data.startsWith("bplist00") ? PropertyListBounds::measureBinary(data, limits)
                                    : PropertyListBounds::measureXml(data, limits);
    switch (verdict) {
    case PropertyListBounds::Verdict::Fits:
        break;
    case PropertyListBounds::Verdict::TooLarge:
        return failed(Error::TooLarge);
    case PropertyListBounds::Verdict::TooDeep:
        return failed(Error::TooDeep);
    case PropertyListBounds::Verdict::Malformed:
        return failed(Error::NotAPropertyList);
    }
    // libplist is given the guarded copy, so its size is checked against the 32-bit length again.
    const QByteArray safe = PropertyListGuard::withoutNulCharacters(data);
    if (safe.size() > std::numeric_limits<uint32_t>::max())
        return failed(Error::NotAPropertyList);
    plist_t root = nullptr;
    plist_from_memory(safe.constData(), uint32_t(safe.size()), &root);
    // A root that stays null means libplist could not read the bytes.
    if (!root)
        return failed(Error::NotAPropertyList);
    Conversion conversion(limits);
    QVariant value = conversion.convert(root, 1);
    // An XML list is measured only by its tags: its nesting shows here, and
    // a conversion cut short has not seen all of it.
    if (conversion.error() != Error::None)
        freeDeepTree(root);
    else
        plist_free(root);
    // The tree is already freed here. A value cut short by an error is dropped, and only the error
    // is returned.
    if (conversion.error() != Error::None)
        return failed(conversion.error());
    return Parsed{std::move(value), Error::None, limits};
}

std::optional<QVariant> fromData(const QByteArray &data)
{
    Parsed parsed = parse(data);
    return parsed.ok() ? std::optional<QVariant>(std::move(parsed.value)) : std::nullopt;
}

std::optional<QVariant> fromDataGeneral(const QByteArray &data)
{
    Parsed parsed = parseGeneral(data);
    return parsed.ok() ? std::optional<QVariant>(std::move(parsed.value)) : std::nullopt;
}

QByteArray toXml(const QVariant &value)
{
    // The root is converted at depth 0, so nesting is capped as described in fromVariant().
    plist_t root = fromVariant(value, 0);
    if (!root)
        return {};
    PlistPtr owner(root);
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    if (!xml)
        return {};
    // The XML is copied into a QByteArray so that libplist's buffer can be freed with its own
    // function.
    QByteArray out(xml, qsizetype(length));
    plist_to_xml_free(xml);
    return out;
}

bool isPropertyListValue(const QVariant &value)
{
    // Builds the full tree only to learn whether conversion succeeds; the tree is then freed, so
    // the cost grows with the size of the value.
    plist_t root = fromVariant(value, 0);
    if (!root)
        return false;
    plist_free(root);
    return true;
}

std::optional<QVariant> readFile(const QString &path)
{
    const Files::ReadResult file = Files::readRegularFile(path);
    if (!file.ok())
        return std::nullopt;
    return fromData(file.bytes);
}

bool writeFile(const QString &path, const QVariant &value)
{
    const QByteArray xml = toXml(value);
    // An empty result means the value could not be written. In that case the file is left
    // untouched.
    if (xml.isEmpty())
        return false;
    return Files::writeAtomically(path, xml);
}

} // namespace PropertyList
