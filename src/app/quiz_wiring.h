#pragma once
// The quizzes: the timed quiz window's openers and closers, the quiz contest window of the event
// messages, the score query of the command panel and the quiz checks of the panel.
void WireQuizzes();
void UnwireQuizzes();
