#include <memory>
#include <string>

#include <wx/filename.h>
#include <wx/menu.h>

#include "platform/VideoFileCamera.h"
#include "tracking/TrackingSession.h"
#include "ui/DeviceMenus.h"
#include "ui/Dialogs.h"
#include "ui/MainFrameIds.h"

// A video file played as the camera: for rehearsing from a recording of the
// stage, or for trying the program on a machine without a webcam.

namespace orvex {

namespace {

// GTK matches the patterns case-sensitively, so both spellings are listed.
const char* const VideoWildcard =
    "Video files (*.avi;*.mp4;*.mkv;*.mov;*.webm)|"
    "*.avi;*.mp4;*.mkv;*.mov;*.webm;*.AVI;*.MP4;*.MKV;*.MOV;*.WEBM|"
    "All files (*)|*";

}  // namespace

void DeviceMenus::OnOpenVideoFile(wxCommandEvent&) {
    wxString path;
    // The program's own recordings are the likeliest videos at hand.
    const wxString recordings = wxString::FromUTF8(session->GetVideoSavePath());
    if (!ShowOpenFileChooser(frame, "Open Video File", recordings, VideoWildcard, path)) return;
    const wxString name = wxFileName(path).GetFullName();

    // Opened before anything is released, so a file that does not play
    // leaves the current source as it was.
    const std::string file(path.fn_str());
    std::unique_ptr<VideoFileCamera> video = VideoFileCamera::Open(file);
    if (!video) {
        ShowMessageBox(frame, "Unable to open the video file " + name + "!", "Error",
                       wxOK | wxICON_ERROR);
        return;
    }

    RemoveVideoItem();
    videoName = name;
    // A file on a drive that went away plays again once it is back.
    InstallCamera(std::move(video), [file] { return VideoFileCamera::Open(file); });
    AppendVideoItem(menuBar->GetMenu(CameraMenuPosition));
}

void DeviceMenus::AppendVideoItem(wxMenu* cameraMenu) {
    // Choosing the item again changes nothing: the video already plays.
    cameraMenu->AppendRadioItem(IdVideoFileItem, "Video: " + videoName, "");
    cameraMenu->Check(IdVideoFileItem, true);
}

void DeviceMenus::RemoveVideoItem() {
    wxMenu* cameraMenu = menuBar->GetMenu(CameraMenuPosition);
    if (cameraMenu->FindItem(IdVideoFileItem) != nullptr) cameraMenu->Delete(IdVideoFileItem);
}

}  // namespace orvex
