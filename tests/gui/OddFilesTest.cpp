#include <sys/stat.h>

#include <filesystem>

#include <wx/checkbox.h>

#include "MainWindowFixture.h"
#include "outputs/CsvLog.h"

namespace orvex::test {
namespace {

// A FIFO named orvex.cfg: the window comes up with the defaults, and the
// settings of the run are not written into the FIFO at the end.
TEST_F(MainWindowTest, SettingsFileThatIsAFifoGivesTheDefaults) {
    const std::string fifo = directory.Prefix() + "orvex.cfg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    WindowOptions options;
    options.settings.threshold = 12;  // cannot reach the FIFO
    Open(options);
    EXPECT_EQ(frame->State().threshold, Settings{}.threshold);
    StartWorker();
    ASSERT_TRUE(CloseAndWait());
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// A FIFO named result.csv: ticking Output CSV returns at once, and the worker
// goes on with its frames.
TEST_F(MainWindowTest, OutputCsvIntoAFifoDoesNothing) {
    const std::string fifo = directory.Prefix() + "result.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    Open();
    StartWorker();
    auto* outputCsv = Control<wxCheckBox>(IdOutputCsvCheck);
    outputCsv->SetValue(true);
    SendCommand(outputCsv, wxEVT_CHECKBOX, 1);
    EXPECT_FALSE(frame->State().csvLog->IsOpen());
    EXPECT_TRUE(WaitForFrames(5));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace orvex::test
