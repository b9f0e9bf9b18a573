#include "platform/report/HtmlOutput.h"
#include "platform/report/PrintJob.h"
#include "platform/report/ReportError.h"
#include "platform/report/RtfOutput.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

Document markupJob()
{
    PrintJob job;
    job.setTitle(QStringLiteral("Orden <1>"));
    job.setFont(QStringLiteral("Arial\"};x"), 9);
    job.textLeft(1.25, 2.5, QStringLiteral("a<b & {c}\\ ñ"));
    job.textRight(8.0, 3.0, QStringLiteral("%1 %2"));
    job.richText(1.0, 4.0, 3.0, QStringLiteral("<p>hola</p><script>alert(1)</script><img src=\"file:///etc/passwd\">"));
    job.newPage();
    job.box(1.0, 1.0, 2.0, 1.5);
    return job.document();
}

} // namespace

TEST(MarkupOutputs, HtmlPlacesEscapedTextAndDropsActiveContent)
{
    const std::string page = html(markupJob()).toStdString();
    EXPECT_NE(page.find("<title>Orden &lt;1&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("left:1.2500in;top:2.5000in;"), std::string::npos);
    EXPECT_NE(page.find(">a&lt;b &amp; {c}\\ ñ</div>"), std::string::npos);
    EXPECT_NE(page.find("right:0.5000in;top:3.0000in;"), std::string::npos);
    EXPECT_NE(page.find(">%1 %2</div>"), std::string::npos) << "user text is never a format string";
    EXPECT_NE(page.find("font-family:&quot;Arialx&quot;"), std::string::npos) << "font names cannot break the style";
    EXPECT_NE(page.find("hola"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("passwd"), std::string::npos);
    EXPECT_NE(page.find("<rect x=\"1.0000\" y=\"1.0000\" width=\"1.0000\" height=\"0.5000\""), std::string::npos);
}

TEST(MarkupOutputs, RtfPlacesEscapedTextInPageFrames)
{
    const std::string document = rtf(markupJob()).toStdString();
    EXPECT_EQ(document.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(document.find("\\paperw12240\\paperh15840"), std::string::npos);
    EXPECT_NE(document.find("\\posx1800\\posy3600"), std::string::npos);
    EXPECT_NE(document.find("a<b & \\{c\\}\\\\ \\u241?\\par"), std::string::npos);
    EXPECT_NE(document.find("\\posx0\\posy4320\\absw11520\\qr"), std::string::npos) << "right edge at 8 in";
    EXPECT_NE(document.find("\\page"), std::string::npos);
    EXPECT_NE(document.find("\\dprect"), std::string::npos);
    EXPECT_NE(document.find("{\\f0 Arial\"\\};x;}"), std::string::npos);
    int depth = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        if (document[i] == '\\') {
            ++i;
            continue;
        }
        depth += document[i] == '{' ? 1 : document[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0) << "at " << i;
    }
    EXPECT_EQ(depth, 0) << "groups balanced";
}

TEST(MarkupOutputs, AFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no/existe/orden.html"));
    try {
        writeHtml(markupJob(), path);
        ADD_FAILURE() << "written";
    } catch (const Error& refused) {
        EXPECT_TRUE(refused.message().startsWith(QStringLiteral("No se pudo guardar el archivo ") + path));
    }
}
