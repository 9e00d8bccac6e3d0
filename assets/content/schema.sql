-- The four tables of the content database "Orrindale.db". The game copies the built file to the
-- player's data folder on the first run and from then on writes completion counts and active
-- flags back into it, so the tables are created here and never by the game.
-- Booleans are integers 0/1; 0 in an id column means "none".

CREATE TABLE Activities (
    Id                    INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE,
    Description           TEXT    NOT NULL DEFAULT '',
    ActivityName          TEXT    NOT NULL UNIQUE,
    IsActive              INTEGER NOT NULL DEFAULT 1 CHECK (IsActive IN (0, 1)),
    WillShowRewardedVideo INTEGER NOT NULL DEFAULT 0 CHECK (WillShowRewardedVideo IN (0, 1)),
    ActivityType          INTEGER NOT NULL CHECK (ActivityType BETWEEN 0 AND 2),
    CompletionCount       INTEGER NOT NULL DEFAULT 0,
    EventId               INTEGER NOT NULL DEFAULT 0 CHECK (EventId >= 0),
    Energy                INTEGER NOT NULL DEFAULT 0,
    Health                INTEGER NOT NULL DEFAULT 0,
    Happiness             INTEGER NOT NULL DEFAULT 0,
    Family                INTEGER NOT NULL DEFAULT 0,
    FamilyMember          INTEGER NOT NULL DEFAULT 0 CHECK (FamilyMember BETWEEN 0 AND 3),
    RequiredLevel         INTEGER NOT NULL DEFAULT 1 CHECK (RequiredLevel >= 1),
    Priority              INTEGER NOT NULL DEFAULT 0,
    IconIndex             INTEGER NOT NULL DEFAULT 0 CHECK (IconIndex >= 0),
    DependingActivityId   INTEGER NOT NULL DEFAULT 0 CHECK (DependingActivityId >= 0)
);

CREATE TABLE ActivitiesDetail (
    Id          INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Description TEXT    NOT NULL DEFAULT '',
    ActivityId  INTEGER NOT NULL
);

CREATE TABLE Events (
    Id                  INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Description         TEXT    NOT NULL DEFAULT '',
    EventName           TEXT    NOT NULL,
    IsTimeBased         INTEGER NOT NULL DEFAULT 1 CHECK (IsTimeBased IN (0, 1)),
    ActivityId          INTEGER NOT NULL DEFAULT 0 CHECK (ActivityId >= 0),
    LargeIconIndex      INTEGER NOT NULL DEFAULT 0 CHECK (LargeIconIndex >= 0),
    SmallIconIndex      INTEGER NOT NULL DEFAULT -1,
    -- minutes; a countdown of zero would expire the moment it appears
    EventTime           REAL    NOT NULL CHECK (EventTime > 0),
    DependingActivityId INTEGER NOT NULL DEFAULT 0 CHECK (DependingActivityId >= 0)
);

CREATE TABLE Jobs (
    Id              INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Description     TEXT    NOT NULL DEFAULT '',
    JobType         TEXT    NOT NULL UNIQUE,
    Reward          INTEGER NOT NULL DEFAULT 0,
    Energy          INTEGER NOT NULL DEFAULT 0,
    Health          INTEGER NOT NULL DEFAULT 0,
    Happiness       INTEGER NOT NULL DEFAULT 0,
    RequiredLevel   INTEGER NOT NULL DEFAULT 1 CHECK (RequiredLevel >= 1),
    CompletionCount INTEGER NOT NULL DEFAULT 0,
    IconIndex       INTEGER NOT NULL DEFAULT 0 CHECK (IconIndex >= 0)
);
