#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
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
    EXPECT_EQ(frame->State().Threshold(), Settings{}.threshold);
    StartWorker();
    ASSERT_TRUE(CloseAndWait());
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// result.csv that cannot be opened (a FIFO, a folder in its place) or
// written (the process's file size limit, as a full disk): one "Error" box,
// Output CSV unticked, the log closed, the rows already written kept, and
// the worker goes on with its frames.
TEST_F(MainWindowTest, OutputCsvThatCannotBeWrittenIsToldOnceAndUnticked) {
    enum class Trouble { Fifo, Folder, SizeLimit };
    for (const Trouble trouble : {Trouble::Fifo, Trouble::Folder, Trouble::SizeLimit}) {
        SCOPED_TRACE(static_cast<int>(trouble));
        messages.clear();
        const std::string csv = directory.Prefix() + "result.csv";
        std::filesystem::remove_all(csv);
        if (trouble == Trouble::Fifo) {
            ASSERT_EQ(::mkfifo(csv.c_str(), 0644), 0);
        }
        if (trouble == Trouble::Folder) std::filesystem::create_directory(csv);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto savedHandler = ::signal(SIGXFSZ, SIG_IGN);
        if (trouble == Trouble::SizeLimit) {
            const rlimit small{200, saved.rlim_max};
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }

        Open();
        StartWorker();
        auto* outputCsv = Control<wxCheckBox>(IdOutputCsvCheck);
        outputCsv->SetValue(true);
        SendCommand(outputCsv, wxEVT_CHECKBOX, 1);
        EXPECT_TRUE(PumpUntil([&] { return !messages.empty(); }));
        EXPECT_TRUE(WaitForFrames(10));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, savedHandler);

        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Unable to write the file result.csv!");
        EXPECT_EQ(messages[0].caption, "Error");
        EXPECT_FALSE(outputCsv->GetValue());
        EXPECT_FALSE(frame->State().OutputCsv());
        EXPECT_FALSE(frame->State().CsvLogSlot()->IsOpen());
        if (trouble == Trouble::SizeLimit) {
            EXPECT_GT(std::filesystem::file_size(csv), 0u);
            EXPECT_LE(std::filesystem::file_size(csv), 200u);
        }
        EXPECT_TRUE(CloseAndWait());
        frame = nullptr;
    }
}

}  // namespace
}  // namespace orvex::test
