#pragma once
// Taking up the saved automatic activity once the new scene is ready (the scene-ready message's last
// step): the bag marks of the work come back, and gathering with a tool or with materials, the
// advanced-skill practice jobs and the alchemy furnace go on.
void ResumeSavedActivity();
