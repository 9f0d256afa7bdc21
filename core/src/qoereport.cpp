// The part of CQoeProcess that writes its report. Readers of the report rely on its spelling and its blanks.
#include "qoeprocess.h"

#include "diagdraw.h"
#include "filepath.h"

namespace Corvane
{
namespace
{

// A text without the delimiter has no pieces, and an empty last piece is left out.
std::vector<std::string> SplitByDelimiter(std::string_view text, std::string_view delimiter)
{
    // With "_" as delimiter, "12_34_x" gives "12", "34" and "x", while "12_" gives only "12". The
    // view shrinks from the front as pieces are copied out.
    std::vector<std::string> pieces;
    for (size_t end; (end = text.find(delimiter)) != text.npos; text.remove_prefix(end + delimiter.size()))
        pieces.emplace_back(text.substr(0, end));
    if (!pieces.empty() && !text.empty())
        pieces.emplace_back(text);
    return pieces;
}

// Builds one detail line: category, time if there is one, frame number and, on request, the cause.
// Both category names are padded to 12 characters, so what follows them lines up.
ShortText RecordText(const QoeAnalysisResult& result, const std::string& timeSuffix, bool withCause)
{
    ShortText text;
    if (result.category == QOE_CATEGORY_UNSMOOTH)
        text.Append("UnSmooth    ");
    else if (result.category == QOE_CATEGORY_SKIP_FRAMES)
        text.Append("Skip Frames ");

    if (result.time.wYear != 0)
    {
        text.Append(TimeText(result.time).View());
        if (!timeSuffix.empty())
            text.Append(",").Append(timeSuffix);
        text.Append(",");
    }

    text.Format("Seq %d,", Signed(result.frameSeq));
    // The formatter writes straight into the room left in the text, and AppendWith then measures
    // what it wrote, so it must leave a NUL.
    if (withCause)
        text.AppendWith([&](char* end, int size) { CDiagDraw::FormatErrorText(result, end, size); });
    return text;
}

} // namespace

bool CQoeProcess::ExportReport(const char* path)
{
    // Opening creates the file but no directories, so these have to exist first.
    if (!CreatePathDirectories(path))
        return false;

    // The identifiers come from the file's name: "7_cam_x.txt" gives channel "7" and device "cam".
    // In "7_cam.txt" the device is "cam.txt", as the extension is not removed.
    const std::vector<std::string> pieces = SplitByDelimiter(FileNameOf(path), "_");
    if (!pieces.empty())
        m_strChannelId = pieces[0];
    if (pieces.size() > 1)
        m_strDeviceId = pieces[1];
    return m_reportFile.Open(path);
}

void CQoeProcess::WriteReport()
{
    if (!m_reportFile.IsOpen())
        return;

    // Each line is a temporary that lives until the whole statement ends, so its view is still
    // valid during the write.
    const auto write = [&](const LineText& line) { m_reportFile.Write(line.View()); };
    const ShortText start = TimeText(m_stStartTime);
    m_reportFile.Write("Video Analisis Report\n"
                       "\n"
                       "Basic Infomation\n"
                       "Channel ID        DeviceID         Enter Time        PlayMode\n");
    write(LineText().Format("  %s          %s         %s     ", m_strChannelId.c_str(), m_strDeviceId.c_str(),
                            start.Text()));
    write(LineText().Format("          %s\n", m_nPlayMode == PLAY_MODE_REALTIME ? "RealTime" : "PlayBack"));
    m_reportFile.Write("Statistics\n"
                       "Enter Time\n");
    write(LineText().Format("%s\n", start.Text()));
    m_reportFile.Write("Skip Frames            No Smooth \n");
    // A worker that outlasted its stop may still be raising these, so each is loaded once, here.
    write(LineText().Format("%d                        %d\n", m_nSkipFrameCount.load(), m_nUnsmoothCount.load()));
    m_reportFile.Write("Details\n");

    m_errorRecords.ForEach([&](const QoeErrorRecord& record) {
        write(LineText().Format("%s\n", RecordText(record.result, m_strEventTimeSuffix, m_pOverlay != nullptr).Text()));
    });
    // Once closed, the file makes a further WriteReport return at its first check.
    m_reportFile.Close();
}

} // namespace Corvane
