// Every exercise of both chapters, in part order and then in each chapter's
// Table of Contents order: what a student's record and the report list, and
// what a chapter counts as done. `id` is the exercise's key in a result;
// `scored` is false for a fill-in exercise, which is only completed.
const TUTORIAL_EXERCISES = Object.freeze([
  {chapter: 'preposition', id: 'ex14', title: 'Exercise #14', page: 'Page 45', scored: false},
  {chapter: 'preposition', id: 'ex15', title: 'Exercise #15', page: 'Page 47', scored: true},
  {chapter: 'preposition', id: 'ex16', title: 'Exercise #16', page: 'Page 48', scored: true},
  {chapter: 'preposition', id: 'ex17', title: 'Exercise #17', page: 'Page 50', scored: true},
  {chapter: 'preposition', id: 'extra16', title: 'Extra Exercise #16', page: 'Page A-16', scored: true},
  {chapter: 'preposition', id: 'extra17', title: 'Extra Exercise #17', page: 'Page A-17', scored: true},
  {chapter: 'preposition', id: 'extra18', title: 'Extra Exercise #18', page: 'Page A-18', scored: true},
  {chapter: 'interjection', id: 'ex21', title: 'Exercise #21', page: 'Page 56', scored: true},
  {chapter: 'interjection', id: 'ex22', title: 'Exercise #22', page: 'Page 57', scored: false},
  {chapter: 'interjection', id: 'reviewC', title: 'Review Exercise C', page: 'Page 59', scored: true},
  {chapter: 'interjection', id: 'reviewD', title: 'Review Exercise D', page: 'Page 60', scored: true},
  {chapter: 'interjection', id: 'extra22', title: 'Extra Exercise #22', page: 'Page A-22', scored: true},
  {chapter: 'interjection', id: 'extra23', title: 'Extra Exercise #23', page: 'Page A-23', scored: true},
  {chapter: 'interjection', id: 'extra24', title: 'Extra Exercise #24', page: 'Page A-24', scored: true},
]);
