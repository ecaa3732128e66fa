#pragma once
// Problems found while loading templates and scenes: each is logged as one line, so a bad
// player-made level still loads. While a capture is alive the lines are also kept, so tests and
// tools can load strictly and fail on any of them.
#include <string>
#include <vector>

namespace Vantoro::Engine {

class TemplateReportCapture {
public:
    TemplateReportCapture();
    ~TemplateReportCapture();
    TemplateReportCapture(const TemplateReportCapture&) = delete;
    TemplateReportCapture& operator=(const TemplateReportCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

    // Logs `line` and hands it to the innermost live capture.
    static void Report(std::string line);

private:
    std::vector<std::string> lines_;
    TemplateReportCapture* outer_;
};

}  // namespace Vantoro::Engine
