#include "platform/dataset/DataError.h"
#include "platform/dataset/Event.h"
#include "platform/dataset/RecordSet.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace dataset;

TEST(Event, ListenersRunInTheOrderAddedAndAbortStopsTheChain)
{
    Event<QStringList&> event;
    event.add([](QStringList& log) { log << QStringLiteral("first"); });
    event.add([](QStringList& log) {
        log << QStringLiteral("second");
        if (log.size() > 2)
            throw Abort{};
    });
    event.add([](QStringList& log) { log << QStringLiteral("third"); });

    QStringList log;
    event(log);
    EXPECT_EQ(log, (QStringList{"first", "second", "third"}));

    log = QStringList{QStringLiteral("before")};
    EXPECT_THROW(event(log), Abort);
    EXPECT_EQ(log, (QStringList{"before", "first", "second"}));
}

TEST(Event, RemovingOneListenerKeepsTheOthersEvenWhileFiring)
{
    Event<QStringList&> event;
    Subscription second;
    event.add([&](QStringList& log) {
        log << QStringLiteral("first");
        event.remove(second); // takes effect at once
        event.add([](QStringList& l) { l << QStringLiteral("added"); });
    });
    second = event.add([](QStringList& log) { log << QStringLiteral("second"); });
    event.add([](QStringList& log) { log << QStringLiteral("third"); });

    QStringList log;
    event(log);
    EXPECT_EQ(log, (QStringList{"first", "third"}));
    EXPECT_EQ(event.size(), 3u);
    log.clear();
    event(log);
    EXPECT_EQ(log, (QStringList{"first", "third", "added"}));
}

TEST(Decision, TheFirstListenerThatAnswersDecides)
{
    Decision<int, int> decision;
    EXPECT_FALSE(decision(1).has_value());
    QStringList asked;
    decision.add([&](int) -> std::optional<int> { asked << QStringLiteral("a"); return std::nullopt; });
    decision.add([&](int v) -> std::optional<int> { asked << QStringLiteral("b"); return v * 10; });
    decision.add([&](int) -> std::optional<int> { asked << QStringLiteral("c"); return 0; });
    EXPECT_EQ(decision(4), 40);
    EXPECT_EQ(asked, (QStringList{"a", "b"}));
}

TEST(Event, EveryListenerOfARecordSetAndOfAFieldRuns)
{
    RecordSet set;
    set.defineField({QStringLiteral("CANT"), FieldType::Amount});
    set.createDataSet();
    QStringList log;
    set.onNewRecord.add([&](RecordSet& s) { log << QStringLiteral("defaults"); s[u"CANT"].setInt(1); });
    set.onNewRecord.add([&](RecordSet& s) { log << QStringLiteral("window sees ") + s[u"CANT"].asText(); });
    set[u"CANT"].onChange.add([&](Field& f) { log << QStringLiteral("records ") + f.asText(); });
    set[u"CANT"].onChange.add([&](Field& f) { log << QStringLiteral("calculation ") + f.asText(); });
    set.append();
    EXPECT_EQ(log, (QStringList{"defaults", "records 1", "calculation 1", "window sees 1"}));
}
