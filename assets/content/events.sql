-- Timed events. Every row is time-based: the schedule fires them in this order, one every three
-- minutes, from the saved position. Each offers the activity in ActivityId, whose EventId points
-- back here. EventTime is the countdown in minutes.
-- SmallIconIndex is the category badge: 0 Happiness, 1 Health, 2 Family.
-- "Make tea" sits the husband down on the sofa for as long as the event is live.
-- "Grandma's birthday" waits until the player has thrown a Birthday party (activity 25).

INSERT INTO Events (Id, EventName, Description, IsTimeBased, ActivityId, LargeIconIndex, SmallIconIndex,
    EventTime, DependingActivityId) VALUES
(1,  'Make tea',               'Your husband is home from work and would love a cup of tea.',           1, 38,  0, 2, 3.0, 0),
(2,  'Rainy afternoon',        'It is pouring outside. A perfect excuse to stay in with a book.',         1, 39,  1, 0, 4.0, 0),
(3,  'Muddy footprints',       'Muddy boots have tracked dirt all the way down the hall.',                1, 40,  2, 2, 3.0, 0),
(4,  'Heatwave',               'The thermometer is climbing. Time to cool off.',                          1, 41,  3, 1, 2.5, 0),
(5,  'An old friend calls',    'Mara is calling and she sounds excited.',                                 1, 42,  4, 0, 2.0, 0),
(6,  'Bad dream',              'A little voice is calling from the bedroom.',                             1, 43,  5, 2, 2.0, 0),
(7,  'Roses in bloom',         'The roses by the fence have opened overnight.',                           1, 44,  6, 0, 5.0, 0),
(8,  'Feeling run down',       'Your eyelids are heavy. A short rest would help.',                        1, 45,  7, 1, 3.0, 0),
(9,  'New neighbours',         'A moving van has pulled up across the street.',                           1, 46,  8, 0, 4.0, 0),
(10, 'Lucky day',              'You found a lottery voucher in your coat pocket.',                        1, 47,  9, 0, 2.0, 0),
(11, 'Spelling test tomorrow', 'Your son has a spelling test in the morning and he is nervous.',           1, 48, 10, 2, 5.0, 0),
(12, 'Grandma''s birthday',    'Grandma thinks everyone forgot her birthday. Prove her wrong!',           1, 49, 11, 2, 6.0, 25),
(13, 'Stressful morning',      'Spilled coffee, lost keys, a missed bus. Stop and breathe.',              1, 50, 12, 1, 3.0, 0);
