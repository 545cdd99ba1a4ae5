#include "kits/jsonschema/JsonValidator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace UtilsQt::JsonValidator;

namespace {

NodePtr anyText() { return std::make_shared<String>(); }
NodePtr text() { return std::make_shared<String>(String::Options{true}); }
NodePtr number(Number::Options options = {}) { return std::make_shared<Number>(options); }
NodePtr integer() { return number({true, std::nullopt, std::nullopt}); }

// One schema that holds every node kind and option, so each row below probes one
// of them with an otherwise valid object.
std::shared_ptr<Root> probeSchema()
{
    const auto inner = std::make_shared<Object>(QList<Field>{Field::required("x", {std::make_shared<Bool>()})});
    return std::make_shared<Root>(std::make_shared<Object>(QList<Field>{
        Field::required("id", {anyText()}),
        Field::optional("name", {text()}),
        Field::optional("flag", {std::make_shared<Bool>()}),
        Field::optional("ratio", {number()}),
        Field::optional("count", {integer()}),
        Field::optional("slots", {number({true, 1, 4})}),
        Field::optional("atLeast", {number({false, 10, std::nullopt})}),
        Field::optional("atMost", {number({false, std::nullopt, -1})}),
        Field::optional("rates", {std::make_shared<Array>(integer())}),
        Field::optional("kind", {text(), std::make_shared<Include>(QJsonArray{"Alpha", "Beta"})}),
        Field::optional("code", {std::make_shared<Include>(QJsonArray{1, true})}),
        Field::optional("never", {std::make_shared<Include>(QJsonArray{})}),
        Field::optional("nested", {std::make_shared<Object>(QList<Field>{
                                      Field::required("inner", {std::make_shared<Array>(inner)})})}),
        Field::optional("anyObject", {std::make_shared<Object>()}),
        Field::optional("anything", {}),
    }));
}

QJsonValue parse(const QByteArray& json)
{
    // Wrapped in an array so that bare values (null, numbers) parse too.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson("[" + json + "]", &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", json.constData());
    return document.array().at(0);
}

} // namespace

class tst_JsonValidator : public QObject
{
    Q_OBJECT
private slots:
    void validate_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("errorPath"); // empty: the value passes
        QTest::addColumn<QString>("reason");    // part of the reason, when it fails

        QTest::newRow("minimal object") << QByteArray(R"({"id": ""})") << "" << "";
        QTest::newRow("keys the schema does not list") << QByteArray(R"({"id": "a", "idd": 5, "Name": ""})") << ""
                                                       << "";
        QTest::newRow("null root") << QByteArray("null") << "$" << "expected an object, got null";
        QTest::newRow("array root") << QByteArray(R"([{"id": "a"}])") << "$" << "got array";
        QTest::newRow("required missing") << QByteArray("{}") << "$.id" << "required key is missing";
        QTest::newRow("required present as null") << QByteArray(R"({"id": null})") << "$.id"
                                                   << "expected a string, got null";
        QTest::newRow("optional present as null") << QByteArray(R"({"id": "", "flag": null})") << "$.flag"
                                                  << "expected a boolean";

        QTest::newRow("non-empty text") << QByteArray(R"({"id": "", "name": "x"})") << "" << "";
        QTest::newRow("empty text where non-empty") << QByteArray(R"({"id": "", "name": ""})") << "$.name"
                                                    << "expected a non-empty string";
        QTest::newRow("number for text") << QByteArray(R"({"id": 1})") << "$.id" << "expected a string, got number";

        QTest::newRow("bool") << QByteArray(R"({"id": "", "flag": false})") << "" << "";
        QTest::newRow("0 for bool") << QByteArray(R"({"id": "", "flag": 0})") << "$.flag" << "got number";
        QTest::newRow("text true for bool") << QByteArray(R"({"id": "", "flag": "true"})") << "$.flag"
                                            << "got string";

        QTest::newRow("fraction for plain number") << QByteArray(R"({"id": "", "ratio": 50.5})") << "" << "";
        QTest::newRow("negative plain number") << QByteArray(R"({"id": "", "ratio": -3})") << "" << "";
        QTest::newRow("numeric text for number") << QByteArray(R"({"id": "", "count": "10"})") << "$.count"
                                                 << "expected a number, got string";
        QTest::newRow("whole number") << QByteArray(R"({"id": "", "count": 1000})") << "" << "";
        QTest::newRow("whole number written with a point") << QByteArray(R"({"id": "", "count": 3.0})") << "" << "";
        QTest::newRow("huge whole number") << QByteArray(R"({"id": "", "count": 1e20})") << "" << "";
        QTest::newRow("fraction for integer") << QByteArray(R"({"id": "", "count": 2.5})") << "$.count"
                                              << "expected a whole number, got 2.5";
        QTest::newRow("tiny fraction for integer") << QByteArray(R"({"id": "", "count": 1.000001})") << "$.count"
                                                   << "whole number";

        QTest::newRow("range lower bound") << QByteArray(R"({"id": "", "slots": 1})") << "" << "";
        QTest::newRow("range upper bound") << QByteArray(R"({"id": "", "slots": 4})") << "" << "";
        QTest::newRow("below range") << QByteArray(R"({"id": "", "slots": 0})") << "$.slots"
                                     << "0 is below the minimum 1";
        QTest::newRow("above range") << QByteArray(R"({"id": "", "slots": 5})") << "$.slots"
                                     << "5 is above the maximum 4";
        QTest::newRow("fraction inside range") << QByteArray(R"({"id": "", "slots": 2.5})") << "$.slots"
                                               << "whole number";
        QTest::newRow("fraction just above range") << QByteArray(R"({"id": "", "slots": 4.5})") << "$.slots"
                                                   << "whole number";
        QTest::newRow("minimum only, far above") << QByteArray(R"({"id": "", "atLeast": 1e9})") << "" << "";
        QTest::newRow("minimum only, just below") << QByteArray(R"({"id": "", "atLeast": 9.99})") << "$.atLeast"
                                                  << "below the minimum 10";
        QTest::newRow("maximum only, far below") << QByteArray(R"({"id": "", "atMost": -1e9})") << "" << "";
        QTest::newRow("maximum only, just above") << QByteArray(R"({"id": "", "atMost": -0.5})") << "$.atMost"
                                                  << "above the maximum -1";

        QTest::newRow("list of integers") << QByteArray(R"({"id": "", "rates": [125, 500, 1000]})") << "" << "";
        QTest::newRow("empty list") << QByteArray(R"({"id": "", "rates": []})") << "" << "";
        QTest::newRow("fraction in list") << QByteArray(R"({"id": "", "rates": [125, 125.5]})") << "$.rates[1]"
                                          << "whole number";
        QTest::newRow("object for list") << QByteArray(R"({"id": "", "rates": {"0": 125}})") << "$.rates"
                                         << "expected an array, got object";

        QTest::newRow("allowed text") << QByteArray(R"({"id": "", "kind": "Beta"})") << "" << "";
        QTest::newRow("text not allowed") << QByteArray(R"({"id": "", "kind": "Gamma"})") << "$.kind"
                                          << R"("Gamma" is not one of ["Alpha","Beta"])";
        QTest::newRow("allowed text in other case") << QByteArray(R"({"id": "", "kind": "alpha"})") << "$.kind"
                                                    << "is not one of";
        QTest::newRow("first node of a field fails first") << QByteArray(R"({"id": "", "kind": ""})") << "$.kind"
                                                           << "non-empty";
        QTest::newRow("allowed number") << QByteArray(R"({"id": "", "code": 1.0})") << "" << "";
        QTest::newRow("allowed bool") << QByteArray(R"({"id": "", "code": true})") << "" << "";
        QTest::newRow("text of an allowed number") << QByteArray(R"({"id": "", "code": "1"})") << "$.code"
                                                   << "is not one of";
        QTest::newRow("empty allowed list") << QByteArray(R"({"id": "", "never": null})") << "$.never"
                                            << "null is not one of []";

        QTest::newRow("nested") << QByteArray(R"({"id": "", "nested": {"inner": [{"x": true}, {"x": false}]}})")
                                << "" << "";
        QTest::newRow("nested fault") << QByteArray(R"({"id": "", "nested": {"inner": [{"x": true}, {}]}})")
                                      << "$.nested.inner[1].x" << "required key is missing";
        QTest::newRow("any object") << QByteArray(R"({"id": "", "anyObject": {"k": [1]}})") << "" << "";
        QTest::newRow("array for any object") << QByteArray(R"({"id": "", "anyObject": []})") << "$.anyObject"
                                              << "expected an object";
        QTest::newRow("field without nodes") << QByteArray(R"({"id": "", "anything": [null, 1]})") << "" << "";
    }

    void validate()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, errorPath);
        QFETCH(QString, reason);

        const auto error = probeSchema()->validate(parse(json));
        if (errorPath.isEmpty()) {
            QVERIFY2(!error, qPrintable(error ? error->text() : QString()));
            return;
        }
        QVERIFY(error);
        QCOMPARE(error->path, errorPath);
        QVERIFY2(error->reason.contains(reason), qPrintable(error->text()));
    }

    void rootWithoutNodeRejectsEverything()
    {
        const Root root(nullptr);
        QVERIFY(!root.isValid(QJsonObject()));
        QCOMPARE(root.validate(QJsonObject())->text(), QString("$: the schema has no node"));
    }

    void nonFiniteNumbersNeverPass()
    {
        // JSON text cannot carry them, but a value built in code can.
        const Root root(std::make_shared<Number>());
        QVERIFY(!root.isValid(QJsonValue(qInf())));
        QVERIFY(!root.isValid(QJsonValue(qQNaN())));
        QVERIFY(root.isValid(QJsonValue(0.0)));
    }

    void oneOfNeedsExactlyOneAlternative()
    {
        const auto withA = std::make_shared<Object>(QList<Field>{Field::required("a", {integer()})});
        const auto withB = std::make_shared<Object>(QList<Field>{Field::required("b", {integer()})});
        const Root root(std::make_shared<OneOf>(QList<NodePtr>{withA, withB}));
        QVERIFY(root.isValid(parse(R"({"a": 1})")));
        QVERIFY(root.isValid(parse(R"({"a": 1, "b": "not a number"})")));
        QVERIFY(root.validate(parse(R"({"a": 1, "b": 2})"))->reason.contains("passes 2 of the alternatives"));
        QVERIFY(root.validate(parse(R"({"c": 1})"))->reason.contains("passes none"));
        QVERIFY(!Root(std::make_shared<OneOf>(QList<NodePtr>{})).isValid(parse("{}")));
    }

    // A closed object is its whole shape; members keyed by data take the node
    // their key names, and refuse a key that names none; a check states a rule
    // in code and reports where it failed.
    void closedObjectsMembersAndChecks()
    {
        const auto closed = std::make_shared<Object>(QList<Field>{Field::optional("a", {integer()})},
                                                     Object::OtherKeys::Refused);
        QVERIFY(Root(closed).isValid(parse(R"({"a": 1})")));
        QVERIFY(Root(closed).isValid(parse("{}")));
        const auto extra = Root(closed).validate(parse(R"({"a": 1, "b": 2})"));
        QVERIFY(extra);
        QCOMPARE(extra->text(), QString("$.b: key is not allowed here"));

        const auto members = std::make_shared<Members>([](const QString& key) -> NodePtr {
            return key.startsWith("n") ? integer() : nullptr;
        });
        QVERIFY(Root(members).isValid(parse(R"({"n1": 1, "n2": 2})")));
        QCOMPARE(Root(members).validate(parse(R"({"n1": "x"})"))->path, QString("$.n1"));
        QCOMPARE(Root(members).validate(parse(R"({"n1": 1, "m": 1})"))->text(), QString("$.m: key is not allowed here"));
        QVERIFY(Root(members).validate(parse("[]"))->reason.contains("expected an object"));

        const auto even = std::make_shared<Check>([](const QJsonValue& value, const QString& path) {
            return value.toInt() % 2 == 0 ? std::nullopt : std::optional<ValidationError>({path, "odd"});
        });
        const Root list(std::make_shared<Array>(even));
        QVERIFY(list.isValid(parse("[2, 4]")));
        QCOMPARE(list.validate(parse("[2, 3]"))->text(), QString("$[1]: odd"));
    }

    void oneTreeServesManyValues()
    {
        const auto root = probeSchema();
        QVERIFY(!root->isValid(parse("{}")));
        QVERIFY(root->isValid(parse(R"({"id": "x"})")));
        QVERIFY(!root->isValid(QJsonValue(QJsonValue::Undefined)));
    }
};

QTEST_GUILESS_MAIN(tst_JsonValidator)
#include "tst_JsonValidator.moc"
