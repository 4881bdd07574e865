#pragma once
// The region map's walk end, the prisoner list, the target picks and the command and item rules: the
// slots the lower layers leave for them.
void WireWorldMap();
void UnwireWorldMap();
// The game windows' own slots (the command panel's third pick step), once they are made.
void WireWorldMapWindows();
void UnwireWorldMapWindows();
// A battle starts or a pending action is aborted: the prisoner list and the face-change window hide.
void HideJailAndFaceWindows();
