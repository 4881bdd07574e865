#pragma once
// The region map's walk end, the prisoner list, the target picks and the command and item rules: the
// slots the lower layers leave for them.
void WireWorldMap();
void UnwireWorldMap();
// A battle starts or a pending action is aborted: the prisoner list and the face-change window hide.
void HideJailAndFaceWindows();
