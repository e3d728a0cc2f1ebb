#pragma once

// The game's look for the dialogs drawn with ImGui: black fields, white marks, greys
// where ImGui would use blue. Pushes the colours and returns how many, for PopStyleColor.
int EmpujarColoresJuego();
