-- Build-time guard: run last, fails the database build (a CHECK violation) when a row points at
-- something that does not exist. The game looks these ids up without testing for a match.
CREATE TEMP TABLE ContentProblems (what TEXT NOT NULL, count INTEGER NOT NULL CHECK (count = 0));

INSERT INTO ContentProblems SELECT 'activity prerequisite missing', COUNT(*) FROM Activities
    WHERE DependingActivityId <> 0 AND DependingActivityId NOT IN (SELECT Id FROM Activities);
INSERT INTO ContentProblems SELECT 'activity event missing', COUNT(*) FROM Activities
    WHERE EventId <> 0 AND EventId NOT IN (SELECT Id FROM Events);
INSERT INTO ContentProblems SELECT 'detail of a missing activity', COUNT(*) FROM ActivitiesDetail
    WHERE ActivityId NOT IN (SELECT Id FROM Activities);
INSERT INTO ContentProblems SELECT 'event activity missing', COUNT(*) FROM Events
    WHERE ActivityId <> 0 AND ActivityId NOT IN (SELECT Id FROM Activities);
INSERT INTO ContentProblems SELECT 'event prerequisite missing', COUNT(*) FROM Events
    WHERE DependingActivityId <> 0 AND DependingActivityId NOT IN (SELECT Id FROM Activities);

DROP TABLE ContentProblems;
