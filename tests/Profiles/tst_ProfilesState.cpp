#include "Profiles/ProfilesState.h"

#include "ThrownError.h"
#include "common/JsonSerializationVersioned.h"

#include <QJsonArray>
#include <QTest>

namespace JS = JsonSerialization;
using TestSupport::thrownBy;

namespace {

QJsonObject envelope(const QJsonValue& content, int version = 0)
{
    return {{"content", content}, {"version", version}};
}

QJsonObject hashed(const QJsonObject& inner)
{
    return {{"hash", JS::writeUInt32(JS::envelopeHash(inner))}, {"content", inner}};
}

// A stored state of one profile whose uid and info are given as stored.
QJsonObject storedWith(const QJsonValue& uid, const QJsonValue& info, const QJsonValue& settings = envelope(QJsonObject{}))
{
    const QJsonObject profile = envelope(QJsonObject{{"uid", uid}, {"settings", settings}, {"info", info}});
    return hashed(envelope(QJsonObject{{"selectedProfile", 0}, {"profilesList", envelope(QJsonArray{profile})}}));
}

QJsonObject infoV1(const QJsonValue& appEnabled)
{
    return envelope(QJsonObject{{"title", envelope("T")},
                                {"picture", envelope("P")},
                                {"appList", envelope(QJsonArray{envelope("/usr/bin/a")})},
                                {"appEnabled", appEnabled}},
                    1);
}

} // namespace

class tst_ProfilesState : public QObject
{
    Q_OBJECT

private slots:
    void writesTheStoredLayout()
    {
        ProfilesState state;
        state.selectedProfile = 0;
        state.profilesList.append(Profile{3000000000u,
                                          QJsonObject{{"devices", QJsonObject{{"7", QJsonObject{{"SOCD", 1}}}}}},
                                          ProfileInfo{"Game", "qrc:/p.png", {"/usr/bin/game"}, false}});

        const QJsonObject stored = state.toStored().toObject();
        const QJsonObject expectedProfile = envelope(QJsonObject{
            {"uid", "3000000000"}, // 2^31 and above as decimal text
            {"settings", envelope(QJsonObject{{"devices", QJsonObject{{"7", QJsonObject{{"SOCD", 1}}}}}})},
            {"info", envelope(QJsonObject{{"title", envelope("Game")},
                                          {"picture", envelope("qrc:/p.png")},
                                          {"appList", envelope(QJsonArray{envelope("/usr/bin/game")})},
                                          {"appEnabled", false}},
                              1)},
        });
        QCOMPARE(stored, hashed(envelope(QJsonObject{{"selectedProfile", 0},
                                                     {"profilesList", envelope(QJsonArray{expectedProfile})}})));

        const ProfilesState back = ProfilesState::fromStored(stored);
        QCOMPARE(back.selectedProfile, 0);
        QCOMPARE(back.profilesList.size(), 1);
        QVERIFY(back.profilesList.first() == state.profilesList.first());
    }

    void readsEveryInfoLayout_data()
    {
        QTest::addColumn<QJsonValue>("info");
        QTest::addColumn<ProfileInfo>("expected");

        QTest::newRow("current") << QJsonValue(infoV1(true)) << ProfileInfo{"T", "P", {"/usr/bin/a"}, true};
        QTest::newRow("enabled as number 0") << QJsonValue(infoV1(0)) << ProfileInfo{"T", "P", {"/usr/bin/a"}, false};
        QTest::newRow("older layout")
            << QJsonValue(envelope(QJsonObject{{"title", envelope("Old")}, {"picture", envelope("P")}}, 0))
            << ProfileInfo{"Old", "P", {}, true};
        QTest::newRow("newer layout") << QJsonValue(envelope(QJsonObject{{"title", envelope("New")}}, 2))
                                      << ProfileInfo{};
    }
    void readsEveryInfoLayout()
    {
        QFETCH(QJsonValue, info);
        QFETCH(ProfileInfo, expected);
        const ProfilesState state = ProfilesState::fromStored(storedWith(5, info));
        QVERIFY(state.profilesList.first().info == expected);
    }

    void readsUidsAsNumbersOrText_data()
    {
        QTest::addColumn<QJsonValue>("uid");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("number") << QJsonValue(12345) << 12345u;
        QTest::newRow("decimal text") << QJsonValue("4294967295") << 4294967295u;
        QTest::newRow("hexadecimal text") << QJsonValue("0x80000000") << 0x80000000u;
    }
    void readsUidsAsNumbersOrText()
    {
        QFETCH(QJsonValue, uid);
        QFETCH(quint32, expected);
        QCOMPARE(ProfilesState::fromStored(storedWith(uid, infoV1(true))).profilesList.first().uid, expected);
    }

    void settingsThatAreNoObjectReadEmpty()
    {
        const ProfilesState state = ProfilesState::fromStored(storedWith(1, infoV1(true), envelope(QJsonArray{1})));
        QVERIFY(state.profilesList.first().settings.isEmpty());
    }

    void refusesDamagedValues_data()
    {
        QTest::addColumn<QJsonValue>("stored");

        QJsonObject tampered = storedWith(1, infoV1(true));
        QJsonObject content = tampered["content"].toObject();
        content["version"] = 1;
        tampered["content"] = content;
        QTest::newRow("hash does not match") << QJsonValue(tampered);
        QTest::newRow("no object") << QJsonValue(QJsonArray{});
        QTest::newRow("no hash") << QJsonValue(envelope(QJsonObject{}));
        QTest::newRow("enabled is 2") << QJsonValue(storedWith(1, infoV1(2)));
        QTest::newRow("enabled is text") << QJsonValue(storedWith(1, infoV1("true")));
        QTest::newRow("uid missing") << QJsonValue(storedWith(QJsonValue(), infoV1(true)));
        QTest::newRow("uid negative") << QJsonValue(storedWith(-1, infoV1(true)));
    }
    void refusesDamagedValues()
    {
        QFETCH(QJsonValue, stored);
        QVERIFY(!thrownBy([&] { ProfilesState::fromStored(stored); }).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ProfilesState)
#include "tst_ProfilesState.moc"
