#include "Settings/ThemeSetting.h"

#include "desktop/FakeColorSchemeSource.h"

#include <QTest>

using Platform::ColorScheme;
using TestSupport::FakeColorSchemeSource;

Q_DECLARE_METATYPE(Platform::ColorScheme)

class tst_ThemeSetting : public QObject
{
    Q_OBJECT

private slots:
    void systemPreference_data()
    {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<ThemeSetting::SystemTheme>("expected");
        QTest::newRow("dark") << ColorScheme::Dark << ThemeSetting::Dark;
        QTest::newRow("light") << ColorScheme::Light << ThemeSetting::Light;
        QTest::newRow("nothing readable") << ColorScheme::NoPreference << ThemeSetting::Light;
    }

    void systemPreference()
    {
        QFETCH(ColorScheme, scheme);
        QFETCH(ThemeSetting::SystemTheme, expected);
        auto state = std::make_shared<FakeColorSchemeSource::State>();
        state->scheme = scheme;
        ThemeSetting theme(std::make_unique<FakeColorSchemeSource>(state));
        QCOMPARE(theme.getSystemTheme(), expected);
    }

    void readAtEveryCall()
    {
        auto state = std::make_shared<FakeColorSchemeSource::State>();
        ThemeSetting theme(std::make_unique<FakeColorSchemeSource>(state));
        QCOMPARE(theme.getSystemTheme(), ThemeSetting::Light);
        state->scheme = ColorScheme::Dark;
        QCOMPARE(theme.getSystemTheme(), ThemeSetting::Dark);
        QCOMPARE(state->reads.load(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_ThemeSetting)
#include "tst_ThemeSetting.moc"
