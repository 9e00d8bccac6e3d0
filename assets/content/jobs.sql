-- Paid jobs, each played as a match-3 level. Reward is coins per star earned (up to three stars);
-- Energy, Health and Happiness are what a shift costs when it starts. One new job opens at each
-- level from 1 to 8. JobType is also the job's action name (the themed tiles of its puzzle live in
-- folders of that name), so it is one word.

INSERT INTO Jobs (Id, JobType, Description, Reward, Energy, Health, Happiness, RequiredLevel,
    CompletionCount, IconIndex) VALUES
(1, 'Baker',      'Knead, bake and box up the morning bread at Pell''s Bakery.',            60,  5, 1, 0, 1, 0, 0),
(2, 'Florist',    'Tie bouquets and water the flowers at the shop on Market Street.',      80,  6, 0, 1, 2, 0, 1),
(3, 'Barista',    'Pull espressos and froth milk for the morning rush at the corner cafe.', 110, 6, 1, 1, 3, 0, 2),
(4, 'Tutor',      'Help the neighbourhood kids with their sums and spelling.',            150,  8, 0, 2, 4, 0, 3),
(5, 'Tailor',     'Hem trousers and sew on buttons at the Orrindale tailor''s shop.',      200,  8, 1, 2, 5, 0, 4),
(6, 'Librarian',  'Sort returns and shelve new books at the town library.',               260,  9, 1, 2, 6, 0, 5),
(7, 'Bookkeeper', 'Balance the books for the shops on the high street.',                  330, 10, 2, 3, 7, 0, 6),
(8, 'Chef',       'Run the kitchen of the Willow Inn for a busy dinner service.',          420, 12, 2, 3, 8, 0, 7);
