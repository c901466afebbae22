-- Lumarin database schema (MariaDB 10.11, utf8mb4).
--
-- Run inside an empty database that was created with
--   CREATE DATABASE <name> CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
-- The script neither creates nor selects a database itself.
--
-- Conventions every table follows:
--  * Integers are INT, booleans TINYINT(1) holding exactly 0 or 1 (statements test them bare and
--    against 1), money DECIMAL(19,4) (the program's fixed-point amount with four decimals).
--  * "No date" is day zero, 1899-12-30, never NULL: date columns default to it. The program
--    reads NULL and the zero date 0000-00-00 as day zero as well.
--  * VARCHAR(n) matches the byte limit n that the program's records keep for the column; the
--    column counts characters, so every value the program writes fits.
--  * Columns are NOT NULL with a neutral default, except the few that the program leaves or sets
--    NULL on purpose (receipts' hotel_collect, old_guests.touroper_id).
--  * Column names keep their historical spelling: "ammount", "beds_officialy", "saizon"
--    (season). Statements all over the program use them as written.
--  * Columns appear in the order the program reads them; the assigned key comes first.

SET NAMES utf8mb4;

-- The schema's version. A database made by this script has the newest; the program brings an
-- older one up to its own step by step and refuses to work on a newer one (how to change the
-- schema: docs/architecture.md).
CREATE TABLE schema_version (
  version               INT           NOT NULL PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT INTO schema_version (version) VALUES (6);

-- ---------------------------------------------------------------------------------------------
-- Bookings: one booking of one room; a group shares the booking_number.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE bookings (
  booking_id            INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  hotel_id              INT           NOT NULL DEFAULT 0,
  old_guests_id         INT           NOT NULL DEFAULT -1 COMMENT 'old_guests row made at check-out; -1 before',
  booking_locked        TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'locked on the plan',
  booking_status        INT           NOT NULL DEFAULT 0 COMMENT 'TBookingStatus',
  booking_number        VARCHAR(60)   NOT NULL DEFAULT '',
  booking_date          DATE          NOT NULL DEFAULT '1899-12-30',
  -- Some statements write a plain 0 here. The server's default sql_mode (STRICT_TRANS_TABLES
  -- without NO_ZERO_DATE) stores it as 0000-00-00, which the program reads as day zero.
  cancel_date           DATE          NOT NULL DEFAULT '1899-12-30',
  room_number           VARCHAR(16)   NOT NULL DEFAULT '' COMMENT 'empty while unallocated, cancelled or no-show',
  booked_room_type_rank INT           NOT NULL DEFAULT 0,
  booked_room_type_name VARCHAR(80)   NOT NULL DEFAULT '',
  touroper_id           INT           NOT NULL DEFAULT 0,
  arrival               DATE          NOT NULL DEFAULT '1899-12-30',
  departure             DATE          NOT NULL DEFAULT '1899-12-30',
  break_date            DATE          NOT NULL DEFAULT '1899-12-30' COMMENT 'day of a room move inside the stay',
  break_room_number     VARCHAR(16)   NOT NULL DEFAULT '' COMMENT 'room from break_date on',
  break_done            TINYINT(1)    NOT NULL DEFAULT 0,
  break_status          INT           NOT NULL DEFAULT 0 COMMENT 'TBookingStatus kept with the room move',
  food                  VARCHAR(4)    NOT NULL DEFAULT '' COMMENT 'board code; empty = room only',
  pax                   INT           NOT NULL DEFAULT 0 COMMENT 'adults',
  inf                   INT           NOT NULL DEFAULT 0 COMMENT 'children',
  baby                  INT           NOT NULL DEFAULT 0,
  lead_name             VARCHAR(80)   NOT NULL DEFAULT '',
  name_1                VARCHAR(80)   NOT NULL DEFAULT '',
  name_2                VARCHAR(80)   NOT NULL DEFAULT '',
  name_3                VARCHAR(80)   NOT NULL DEFAULT '',
  name_4                VARCHAR(80)   NOT NULL DEFAULT '',
  note                  VARCHAR(160)  NOT NULL DEFAULT '',
  request               VARCHAR(160)  NOT NULL DEFAULT '',
  email                 VARCHAR(80)   NOT NULL DEFAULT '',
  phone                 VARCHAR(40)   NOT NULL DEFAULT '',
  ac                    TINYINT(1)    NOT NULL DEFAULT 0,
  -- The day and the half hour at which the rented air conditioning is switched off: the rentals
  -- window stores an hour of the last day, which the day sheet and the list show.
  ac_switch_off         DATETIME      NOT NULL DEFAULT '1899-12-30 00:00:00' COMMENT 'end of the air-conditioning rental',
  safe_box              TINYINT(1)    NOT NULL DEFAULT 0,
  days_1                INT           NOT NULL DEFAULT 0,
  days_2                INT           NOT NULL DEFAULT 0,
  days_3                INT           NOT NULL DEFAULT 0,
  rate_1                DECIMAL(19,4) NOT NULL DEFAULT 0,
  rate_2                DECIMAL(19,4) NOT NULL DEFAULT 0,
  rate_3                DECIMAL(19,4) NOT NULL DEFAULT 0,
  pax_reduct            DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'person reduction, negative',
  early_booking         DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'negative',
  non_refundable        DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'negative',
  opaque                DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'negative',
  discount_1_name       TEXT          NOT NULL DEFAULT '',
  discount_1_days       INT           NOT NULL DEFAULT 0,
  discount_1_ammount    DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'negative',
  discount_2_name       TEXT          NOT NULL DEFAULT '',
  discount_2_days       INT           NOT NULL DEFAULT 0,
  discount_2_ammount    DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'negative',
  discount_3_name       TEXT          NOT NULL DEFAULT '',
  discount_3_days       INT           NOT NULL DEFAULT 0,
  discount_3_ammount    DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'negative',
  food_days             INT           NOT NULL DEFAULT 0,
  food_rate             DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_early_booking    DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_non_refundable   DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_opaque           DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_disc_1_ammount   DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_disc_2_ammount   DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_disc_3_ammount   DECIMAL(19,4) NOT NULL DEFAULT 0,
  error_correction      DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'manual correction of the room charge',
  error_note            VARCHAR(20)   NOT NULL DEFAULT '',
  booking_total         DECIMAL(19,4) NOT NULL DEFAULT 0,
  overnight_tax         DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'stay tax of the booking',
  commission            DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'kept by the tour operator',
  commission_to_pay     DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'paid by the hotel',
  deposit               DECIMAL(19,4) NOT NULL DEFAULT 0,
  deposit_type          INT           NOT NULL DEFAULT 0 COMMENT 'TPaymentType',
  deposit_date          DATE          NOT NULL DEFAULT '1899-12-30',
  payoff_1              DECIMAL(19,4) NOT NULL DEFAULT 0,
  payoff_1_type         INT           NOT NULL DEFAULT 0 COMMENT 'TPaymentType',
  payoff_1_date         DATE          NOT NULL DEFAULT '1899-12-30',
  payoff_2              DECIMAL(19,4) NOT NULL DEFAULT 0,
  payoff_2_type         INT           NOT NULL DEFAULT 0 COMMENT 'TPaymentType',
  payoff_2_date         DATE          NOT NULL DEFAULT '1899-12-30',
  tax_payment_type      INT           NOT NULL DEFAULT 0 COMMENT '0 cash, other values card',
  overbooking           TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'stay sent to the partner hotel',
  invoiced              TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'a check-out document was issued',
  voucher_type          INT           NOT NULL DEFAULT 0 COMMENT 'TVoucherType of the issued document',
  voucher_series        VARCHAR(4)    NOT NULL DEFAULT '',
  voucher_number        INT           NOT NULL DEFAULT 0,
  bit_requests          INT           NOT NULL DEFAULT 0 COMMENT 'TRoomRequests bit set',
  KEY ix_bookings_arrival (arrival),
  KEY ix_bookings_departure (departure),
  KEY ix_bookings_room (room_number),
  -- The stays of a room that meet a period, read from the index alone (free-room search).
  KEY ix_bookings_room_stay (room_number, departure, arrival),
  KEY ix_bookings_break_room (break_room_number),
  KEY ix_bookings_number (booking_number),
  KEY ix_bookings_touroper_arrival (touroper_id, arrival),
  KEY ix_bookings_status (booking_status),
  KEY ix_bookings_booking_date (booking_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------------------------------------
-- Rooms and the up to five persons now in each.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE rooms (
  room_number           VARCHAR(16)   NOT NULL PRIMARY KEY COMMENT 'chosen by the user; listed as a number',
  room_type_id          INT           NOT NULL DEFAULT 0,
  hotel_id              INT           NOT NULL DEFAULT 0,
  floor                 INT           NOT NULL DEFAULT 0,
  room_view_1           VARCHAR(2)    NOT NULL DEFAULT '' COMMENT 'TRoomView letter or empty',
  room_view_2           VARCHAR(2)    NOT NULL DEFAULT '' COMMENT 'TRoomView letter or empty',
  room_note             VARCHAR(160)  NOT NULL DEFAULT '' COMMENT 'maintenance or damage note',
  beds_officialy        INT           NOT NULL DEFAULT 0 COMMENT 'official bed count',
  single_beds           INT           NOT NULL DEFAULT 0,
  double_beds           INT           NOT NULL DEFAULT 0,
  available             TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'the room can be sold',
  wake_up               DATETIME      NOT NULL DEFAULT '1899-12-30 00:00:00',
  booking_id            INT           NOT NULL DEFAULT -1 COMMENT 'booking in house; -1 when empty',
  name_1                VARCHAR(80)   NOT NULL DEFAULT '',
  birthday_1            DATE          NOT NULL DEFAULT '1899-12-30',
  passport_1            VARCHAR(30)   NOT NULL DEFAULT '',
  nationality_1         VARCHAR(60)   NOT NULL DEFAULT '',
  name_2                VARCHAR(80)   NOT NULL DEFAULT '',
  birthday_2            DATE          NOT NULL DEFAULT '1899-12-30',
  passport_2            VARCHAR(30)   NOT NULL DEFAULT '',
  nationality_2         VARCHAR(60)   NOT NULL DEFAULT '',
  name_3                VARCHAR(80)   NOT NULL DEFAULT '',
  birthday_3            DATE          NOT NULL DEFAULT '1899-12-30',
  passport_3            VARCHAR(30)   NOT NULL DEFAULT '',
  nationality_3         VARCHAR(60)   NOT NULL DEFAULT '',
  name_4                VARCHAR(80)   NOT NULL DEFAULT '',
  birthday_4            DATE          NOT NULL DEFAULT '1899-12-30',
  passport_4            VARCHAR(30)   NOT NULL DEFAULT '',
  nationality_4         VARCHAR(60)   NOT NULL DEFAULT '',
  name_5                VARCHAR(80)   NOT NULL DEFAULT '',
  birthday_5            DATE          NOT NULL DEFAULT '1899-12-30',
  passport_5            VARCHAR(30)   NOT NULL DEFAULT '',
  nationality_5         VARCHAR(60)   NOT NULL DEFAULT '',
  KEY ix_rooms_type (room_type_id),
  KEY ix_rooms_booking (booking_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE room_types (
  room_type_id          INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `rank`                INT           NOT NULL DEFAULT 0 COMMENT 'order of the type in lists',
  double_ac             TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'takes the ACApt day price instead of ACStd',
  room_type_name        VARCHAR(80)   NOT NULL DEFAULT '',
  short_name            VARCHAR(12)   NOT NULL DEFAULT '',
  pax                   INT           NOT NULL DEFAULT 0 COMMENT 'adults a room takes',
  inf                   INT           NOT NULL DEFAULT 0 COMMENT 'children a room takes',
  num_of_rooms          INT           NOT NULL DEFAULT 0,
  color_font            INT           NOT NULL DEFAULT 0,
  color_background      INT           NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------------------------------------
-- Tour operators, the customers of the documents.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE touroper (
  touroper_id           INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  enabled               INT           NOT NULL DEFAULT 0 COMMENT 'active exactly when 1',
  display_name          VARCHAR(80)   NOT NULL DEFAULT '',
  display_order         INT           NOT NULL DEFAULT 0,
  name                  VARCHAR(80)   NOT NULL DEFAULT '',
  profession            VARCHAR(80)   NOT NULL DEFAULT '',
  address_1             VARCHAR(80)   NOT NULL DEFAULT '',
  address_2             VARCHAR(80)   NOT NULL DEFAULT '',
  country               VARCHAR(80)   NOT NULL DEFAULT '',
  afm                   VARCHAR(30)   NOT NULL DEFAULT '' COMMENT 'tax number',
  doy                   VARCHAR(80)   NOT NULL DEFAULT '' COMMENT 'tax office',
  email                 VARCHAR(80)   NOT NULL DEFAULT '',
  phone_1               VARCHAR(30)   NOT NULL DEFAULT '',
  phone_2               VARCHAR(30)   NOT NULL DEFAULT '',
  web                   VARCHAR(160)  NOT NULL DEFAULT '',
  online_touroper       TINYINT(1)    NOT NULL DEFAULT 0,
  commission            INT           NOT NULL DEFAULT 0 COMMENT 'percent',
  commission_detached   TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'commission shown apart',
  voucher_type          INT           NOT NULL DEFAULT 0 COMMENT 'TVoucherType 0..2',
  invoices_send         TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'invoices are sent to the operator',
  air_cond              TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'price includes air-conditioning',
  safe_box              TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'price includes the safe box',
  food_set_prices       INT           NOT NULL DEFAULT 1 COMMENT 'board price set 1..4',
  plan_color            INT           NOT NULL DEFAULT 0,
  cumulative_disc       TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'discount percentages add up',
  early_book_payment    INT           NOT NULL DEFAULT 0 COMMENT 'percent',
  disc_on_food          TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'discounts apply to the board too',
  -- Season discounts: early booking (ebk), non-refundable (nrf) and opaque (opq) of season
  -- period 1..9. Positive = percent, negative = amount per night.
  saizon_1_ebk          INT           NOT NULL DEFAULT 0,
  saizon_2_ebk          INT           NOT NULL DEFAULT 0,
  saizon_3_ebk          INT           NOT NULL DEFAULT 0,
  saizon_4_ebk          INT           NOT NULL DEFAULT 0,
  saizon_5_ebk          INT           NOT NULL DEFAULT 0,
  saizon_6_ebk          INT           NOT NULL DEFAULT 0,
  saizon_7_ebk          INT           NOT NULL DEFAULT 0,
  saizon_8_ebk          INT           NOT NULL DEFAULT 0,
  saizon_9_ebk          INT           NOT NULL DEFAULT 0,
  saizon_1_nrf          INT           NOT NULL DEFAULT 0,
  saizon_2_nrf          INT           NOT NULL DEFAULT 0,
  saizon_3_nrf          INT           NOT NULL DEFAULT 0,
  saizon_4_nrf          INT           NOT NULL DEFAULT 0,
  saizon_5_nrf          INT           NOT NULL DEFAULT 0,
  saizon_6_nrf          INT           NOT NULL DEFAULT 0,
  saizon_7_nrf          INT           NOT NULL DEFAULT 0,
  saizon_8_nrf          INT           NOT NULL DEFAULT 0,
  saizon_9_nrf          INT           NOT NULL DEFAULT 0,
  saizon_1_opq          INT           NOT NULL DEFAULT 0,
  saizon_2_opq          INT           NOT NULL DEFAULT 0,
  saizon_3_opq          INT           NOT NULL DEFAULT 0,
  saizon_4_opq          INT           NOT NULL DEFAULT 0,
  saizon_5_opq          INT           NOT NULL DEFAULT 0,
  saizon_6_opq          INT           NOT NULL DEFAULT 0,
  saizon_7_opq          INT           NOT NULL DEFAULT 0,
  saizon_8_opq          INT           NOT NULL DEFAULT 0,
  saizon_9_opq          INT           NOT NULL DEFAULT 0,
  rates_set_id          INT           NOT NULL DEFAULT 0 COMMENT 'the operator''s rate set in rates'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Nine season prices of one room type in one rate set and year.
CREATE TABLE rates (
  rates_id              INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  year                  INT           NOT NULL DEFAULT 0,
  room_type_id          INT           NOT NULL DEFAULT 0,
  rates_set_id          INT           NOT NULL DEFAULT 0,
  rates_set_name        VARCHAR(40)   NOT NULL DEFAULT '' COMMENT 'repeated on every row of the set',
  saizon_1              DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'nightly price in season period 1',
  saizon_2              DECIMAL(19,4) NOT NULL DEFAULT 0,
  saizon_3              DECIMAL(19,4) NOT NULL DEFAULT 0,
  saizon_4              DECIMAL(19,4) NOT NULL DEFAULT 0,
  saizon_5              DECIMAL(19,4) NOT NULL DEFAULT 0,
  saizon_6              DECIMAL(19,4) NOT NULL DEFAULT 0,
  saizon_7              DECIMAL(19,4) NOT NULL DEFAULT 0,
  saizon_8              DECIMAL(19,4) NOT NULL DEFAULT 0,
  saizon_9              DECIMAL(19,4) NOT NULL DEFAULT 0,
  KEY ix_rates_set_year_type (rates_set_id, year, room_type_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Discount offers used by the pricing engine.
CREATE TABLE offers (
  offer_id              INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  offer_active          TINYINT(1)    NOT NULL DEFAULT 0,
  disc_incl_food        TINYINT(1)    NOT NULL DEFAULT 0 COMMENT 'the discount also covers the board',
  touroper_type         INT           NOT NULL DEFAULT 0 COMMENT 'TOfferTourOperType',
  touroper_id           INT           NOT NULL DEFAULT 0 COMMENT 'the operator when touroper_type = 2',
  offer_name            VARCHAR(80)   NOT NULL DEFAULT '',
  from_booking_date     DATE          NOT NULL DEFAULT '1899-12-30',
  to_booking_date       DATE          NOT NULL DEFAULT '1899-12-30',
  last_minute_days      INT           NOT NULL DEFAULT 0,
  over_days             INT           NOT NULL DEFAULT 0 COMMENT 'least nights of the stay; 0 = any',
  stay_from_date        DATE          NOT NULL DEFAULT '1899-12-30',
  stay_to_date          DATE          NOT NULL DEFAULT '1899-12-30',
  room_type_id          INT           NOT NULL DEFAULT 0 COMMENT '0 = any room type',
  discount              DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'positive = percent, negative = amount per night'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Program-wide parameters. Keys are compared by their exact letters: "Linen1" and "linen1" are
-- two keys. (A binary-collated column reaches Qt's MySQL driver as a byte array: read it with
-- toString(), which decodes UTF-8.)
CREATE TABLE params (
  key_name              VARCHAR(40) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL PRIMARY KEY,
  value_int             INT           NOT NULL DEFAULT 0,
  value_str             TEXT          NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Advisory record locks between workstations. Kinds in use (table_name, record_id, room_number):
-- general ('', -1, ''), booking ('bookings', id, ''), room ('rooms' or 'guests', -1, room).
-- The unique key lets the server refuse a second row for the same lock when two workstations
-- insert at the same instant. It ignores case like rooms.room_number does, so it never refuses
-- a lock on a room that can exist. holder_session names the named lock of the server that the
-- holding session keeps while it lives: a row whose lock is free was left by an ended session.
CREATE TABLE lock_status (
  lock_id               INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  user_name             VARCHAR(40)   NOT NULL DEFAULT '',
  table_name            VARCHAR(40)   NOT NULL DEFAULT '' COMMENT 'bookings, rooms, guests; empty = general lock',
  record_id             INT           NOT NULL DEFAULT 0 COMMENT 'booking id; -1 for room and general locks',
  room_number           VARCHAR(16)   NOT NULL DEFAULT '',
  holder_session        VARCHAR(64)   NOT NULL DEFAULT '' COMMENT 'the named lock its session holds',
  UNIQUE KEY uq_lock (table_name, record_id, room_number),
  KEY ix_lock_user (user_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Price offers made to prospective guests.
CREATE TABLE guests_offers (
  guest_offer_id        INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  offer_date            DATE          NOT NULL DEFAULT '1899-12-30',
  guest_name            VARCHAR(80)   NOT NULL DEFAULT '',
  arrival               DATE          NOT NULL DEFAULT '1899-12-30',
  departure             DATE          NOT NULL DEFAULT '1899-12-30',
  touroper_id           INT           NOT NULL DEFAULT 0,
  touroper_name         VARCHAR(80)   NOT NULL DEFAULT '',
  room_type_id          INT           NOT NULL DEFAULT 0,
  room_number           VARCHAR(16)   NOT NULL DEFAULT '',
  food                  VARCHAR(4)    NOT NULL DEFAULT '' COMMENT 'board code',
  period_1_days         INT           NOT NULL DEFAULT 0,
  period_2_days         INT           NOT NULL DEFAULT 0,
  period_3_days         INT           NOT NULL DEFAULT 0,
  period_1_rate         DECIMAL(19,4) NOT NULL DEFAULT 0,
  period_2_rate         DECIMAL(19,4) NOT NULL DEFAULT 0,
  period_3_rate         DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_days             INT           NOT NULL DEFAULT 0,
  food_rate             DECIMAL(19,4) NOT NULL DEFAULT 0,
  incl_ac               TINYINT(1)    NOT NULL DEFAULT 0,
  incl_safe             TINYINT(1)    NOT NULL DEFAULT 0,
  email                 VARCHAR(80)   NOT NULL DEFAULT '',
  phone                 VARCHAR(40)   NOT NULL DEFAULT '',
  note                  VARCHAR(160)  NOT NULL DEFAULT '',
  KEY ix_guests_offers_date (offer_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------------------------------------
-- Archive of former guests, one row per checked-out room.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE old_guests (
  old_guest_id          INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  booking_id            INT           NOT NULL DEFAULT 0,
  hotel_id              INT           NOT NULL DEFAULT 0,
  room_number           VARCHAR(16)   NOT NULL DEFAULT '',
  touroper_id           INT           NULL     DEFAULT 0 COMMENT 'set to NULL when the operator is deleted',
  arrival               DATE          NOT NULL DEFAULT '1899-12-30',
  departure             DATE          NOT NULL DEFAULT '1899-12-30',
  name_1                VARCHAR(80)   NOT NULL DEFAULT '',
  birthday_1            DATE          NOT NULL DEFAULT '1899-12-30',
  passport_1            VARCHAR(30)   NOT NULL DEFAULT '',
  nationality_1         VARCHAR(60)   NOT NULL DEFAULT '',
  name_2                VARCHAR(80)   NOT NULL DEFAULT '',
  birthday_2            DATE          NOT NULL DEFAULT '1899-12-30',
  passport_2            VARCHAR(30)   NOT NULL DEFAULT '',
  nationality_2         VARCHAR(60)   NOT NULL DEFAULT '',
  name_3                VARCHAR(80)   NOT NULL DEFAULT '',
  birthday_3            DATE          NOT NULL DEFAULT '1899-12-30',
  passport_3            VARCHAR(30)   NOT NULL DEFAULT '',
  nationality_3         VARCHAR(60)   NOT NULL DEFAULT '',
  name_4                VARCHAR(80)   NOT NULL DEFAULT '',
  birthday_4            DATE          NOT NULL DEFAULT '1899-12-30',
  passport_4            VARCHAR(30)   NOT NULL DEFAULT '',
  nationality_4         VARCHAR(60)   NOT NULL DEFAULT '',
  name_5                VARCHAR(80)   NOT NULL DEFAULT '',
  birthday_5            DATE          NOT NULL DEFAULT '1899-12-30',
  passport_5            VARCHAR(30)   NOT NULL DEFAULT '',
  nationality_5         VARCHAR(60)   NOT NULL DEFAULT '',
  -- Read by the returning-guests list and the e-mail export; check-out does not fill them.
  accommod_charge       DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_charge           DECIMAL(19,4) NOT NULL DEFAULT 0,
  guest_name            VARCHAR(255)  NOT NULL DEFAULT '',
  email                 VARCHAR(255)  NOT NULL DEFAULT '',
  KEY ix_old_guests_arrival (arrival),
  KEY ix_old_guests_departure (departure),
  KEY ix_old_guests_touroper (touroper_id),
  KEY ix_old_guests_booking (booking_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------------------------------------
-- Guest services and housekeeping.
-- ---------------------------------------------------------------------------------------------
-- Extra charges posted to a room in house.
CREATE TABLE charges (
  charge_id             INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  room_number           VARCHAR(16)   NOT NULL DEFAULT '',
  guest_name            VARCHAR(80)   NOT NULL DEFAULT '',
  charge_date           DATE          NOT NULL DEFAULT '1899-12-30',
  charge_name           VARCHAR(80)   NOT NULL DEFAULT '',
  ammount               DECIMAL(19,4) NOT NULL DEFAULT 0,
  user_name             VARCHAR(40)   NOT NULL DEFAULT '' COMMENT 'bar or staff user who posted it',
  KEY ix_charges_room (room_number),
  KEY ix_charges_date (charge_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Board (meal-plan) periods of checked-in bookings.
CREATE TABLE board (
  food_id               INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  booking_id            INT           NOT NULL DEFAULT 0,
  from_date             DATE          NOT NULL DEFAULT '1899-12-30' COMMENT 'first day served',
  to_date               DATE          NOT NULL DEFAULT '1899-12-30' COMMENT 'day after the last day served',
  food_type             VARCHAR(4)    NOT NULL DEFAULT '' COMMENT 'board code',
  pax                   INT           NOT NULL DEFAULT 0,
  inf                   INT           NOT NULL DEFAULT 0,
  day_charge            DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'one day for all persons',
  KEY ix_board_booking (booking_id),
  KEY ix_board_from (from_date),
  KEY ix_board_to (to_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Late check-outs (day use of a room on the departure day).
CREATE TABLE late_checkout (
  latecheckout_id       INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  departure             DATE          NOT NULL DEFAULT '1899-12-30',
  departure_room        VARCHAR(16)   NOT NULL DEFAULT '' COMMENT 'room the guest leaves',
  latecheckout_room     VARCHAR(16)   NOT NULL DEFAULT '' COMMENT 'room used for the day',
  latecheckout_paid     TINYINT(1)    NOT NULL DEFAULT 0,
  -- A whole amount: the late check-out windows write integers and read the shown value back
  -- as an integer, so the column holds no decimals.
  ammount               INT           NOT NULL DEFAULT 0,
  KEY ix_late_checkout_departure (departure)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Housekeeping schedule: at most one row per room and day.
CREATE TABLE cleaning (
  cleaning_id           INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  room_number           VARCHAR(16)   NOT NULL DEFAULT '',
  cleaning_date         DATE          NOT NULL DEFAULT '1899-12-30',
  cleaning_action       INT           NOT NULL DEFAULT 0 COMMENT 'TCleaningAction',
  cleaning_note         VARCHAR(255)  NOT NULL DEFAULT '',
  UNIQUE KEY uq_cleaning_room_date (room_number, cleaning_date),
  KEY ix_cleaning_date (cleaning_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Cleaning history of past stays.
CREATE TABLE cleaning_archive (
  room_number           VARCHAR(16)   NOT NULL DEFAULT '',
  cleaning_action       INT           NOT NULL DEFAULT 0 COMMENT 'TCleaningAction',
  cleaning_date         DATE          NOT NULL DEFAULT '1899-12-30',
  KEY ix_cleaning_archive_room_date (room_number, cleaning_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Linen moved to or from the laundry; linen_n counts pieces of the kind named by parameter LinenN.
CREATE TABLE laundry (
  laundry_id            INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  trans_date            DATE          NOT NULL DEFAULT '1899-12-30',
  direction             INT           NOT NULL DEFAULT 0 COMMENT 'TLaundryDirection',
  linen_1               INT           NOT NULL DEFAULT 0,
  linen_2               INT           NOT NULL DEFAULT 0,
  linen_3               INT           NOT NULL DEFAULT 0,
  linen_4               INT           NOT NULL DEFAULT 0,
  linen_5               INT           NOT NULL DEFAULT 0,
  linen_6               INT           NOT NULL DEFAULT 0,
  linen_7               INT           NOT NULL DEFAULT 0,
  linen_8               INT           NOT NULL DEFAULT 0,
  linen_9               INT           NOT NULL DEFAULT 0,
  KEY ix_laundry_date (trans_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Payments received from tour operators.
CREATE TABLE payments (
  payment_id            INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  saizon                INT           NOT NULL DEFAULT 0 COMMENT 'year the payment counts for',
  touroper_id           INT           NOT NULL DEFAULT 0,
  ammount               DECIMAL(19,4) NOT NULL DEFAULT 0,
  payment_date          DATE          NOT NULL DEFAULT '1899-12-30',
  payment_type          INT           NOT NULL DEFAULT 0 COMMENT 'TPaymentType 0..2',
  KEY ix_payments_touroper_year (touroper_id, saizon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------------------------------------
-- Documents. Each hotel has its own tables: a_ for hotel 1, b_ for hotel 2, with identical
-- columns, so one statement serves either through the &receipts, &invoices and &overnight_tax
-- macros.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE a_receipts (
  receipt_id            INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  receipt_series        VARCHAR(4)    NOT NULL DEFAULT '',
  receipt_number        INT           NOT NULL DEFAULT 0,
  issue_date            DATE          NOT NULL DEFAULT '1899-12-30',
  payment               INT           NOT NULL DEFAULT 0 COMMENT 'TPaymentType 0..3',
  touroper_id           INT           NOT NULL DEFAULT 0 COMMENT 'the customer',
  booking_number        VARCHAR(60)   NOT NULL DEFAULT '',
  food                  VARCHAR(4)    NOT NULL DEFAULT '' COMMENT 'board code',
  room_type             VARCHAR(80)   NOT NULL DEFAULT '' COMMENT 'room type name',
  room_number           VARCHAR(16)   NOT NULL DEFAULT '',
  guest_name            VARCHAR(80)   NOT NULL DEFAULT '',
  arrival               DATE          NOT NULL DEFAULT '1899-12-30',
  departure             DATE          NOT NULL DEFAULT '1899-12-30',
  pax                   INT           NOT NULL DEFAULT 0,
  rooms_net             DECIMAL(19,4) NOT NULL DEFAULT 0,
  rooms_vat             DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_net              DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_vat              DECIMAL(19,4) NOT NULL DEFAULT 0,
  vat_rooms             INT           NOT NULL DEFAULT -1 COMMENT 'VAT percent of accommodation at issue; -1 = not stored',
  vat_food              INT           NOT NULL DEFAULT -1 COMMENT 'VAT percent of board at issue; -1 = not stored',
  hotel_collect         DECIMAL(19,4) NULL     DEFAULT NULL COMMENT 'named by the insert, never given a value',
  KEY ix_a_receipts_number (receipt_series, receipt_number),
  KEY ix_a_receipts_issue (issue_date),
  KEY ix_a_receipts_booking (booking_number),
  KEY ix_a_receipts_touroper (touroper_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE b_receipts (
  receipt_id            INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  receipt_series        VARCHAR(4)    NOT NULL DEFAULT '',
  receipt_number        INT           NOT NULL DEFAULT 0,
  issue_date            DATE          NOT NULL DEFAULT '1899-12-30',
  payment               INT           NOT NULL DEFAULT 0 COMMENT 'TPaymentType 0..3',
  touroper_id           INT           NOT NULL DEFAULT 0 COMMENT 'the customer',
  booking_number        VARCHAR(60)   NOT NULL DEFAULT '',
  food                  VARCHAR(4)    NOT NULL DEFAULT '' COMMENT 'board code',
  room_type             VARCHAR(80)   NOT NULL DEFAULT '' COMMENT 'room type name',
  room_number           VARCHAR(16)   NOT NULL DEFAULT '',
  guest_name            VARCHAR(80)   NOT NULL DEFAULT '',
  arrival               DATE          NOT NULL DEFAULT '1899-12-30',
  departure             DATE          NOT NULL DEFAULT '1899-12-30',
  pax                   INT           NOT NULL DEFAULT 0,
  rooms_net             DECIMAL(19,4) NOT NULL DEFAULT 0,
  rooms_vat             DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_net              DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_vat              DECIMAL(19,4) NOT NULL DEFAULT 0,
  vat_rooms             INT           NOT NULL DEFAULT -1 COMMENT 'VAT percent of accommodation at issue; -1 = not stored',
  vat_food              INT           NOT NULL DEFAULT -1 COMMENT 'VAT percent of board at issue; -1 = not stored',
  hotel_collect         DECIMAL(19,4) NULL     DEFAULT NULL COMMENT 'named by the insert, never given a value',
  KEY ix_b_receipts_number (receipt_series, receipt_number),
  KEY ix_b_receipts_issue (issue_date),
  KEY ix_b_receipts_booking (booking_number),
  KEY ix_b_receipts_touroper (touroper_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE a_invoices (
  invoice_id            INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  invoice_series        VARCHAR(4)    NOT NULL DEFAULT '',
  invoice_number        INT           NOT NULL DEFAULT 0,
  issue_date            DATE          NOT NULL DEFAULT '1899-12-30',
  payment               INT           NOT NULL DEFAULT 0 COMMENT 'TPaymentType 0..3',
  touroper_id           INT           NOT NULL DEFAULT 0 COMMENT 'the customer',
  booking_number        VARCHAR(60)   NOT NULL DEFAULT '',
  food                  VARCHAR(4)    NOT NULL DEFAULT '' COMMENT 'board code',
  room_type             VARCHAR(80)   NOT NULL DEFAULT '' COMMENT 'room type name',
  room_number           VARCHAR(16)   NOT NULL DEFAULT '',
  guest_name            VARCHAR(80)   NOT NULL DEFAULT '',
  arrival               DATE          NOT NULL DEFAULT '1899-12-30',
  departure             DATE          NOT NULL DEFAULT '1899-12-30',
  pax                   INT           NOT NULL DEFAULT 0,
  rooms_net             DECIMAL(19,4) NOT NULL DEFAULT 0,
  rooms_vat             DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_net              DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_vat              DECIMAL(19,4) NOT NULL DEFAULT 0,
  vat_rooms             INT           NOT NULL DEFAULT -1 COMMENT 'VAT percent of accommodation at issue; -1 = not stored',
  vat_food              INT           NOT NULL DEFAULT -1 COMMENT 'VAT percent of board at issue; -1 = not stored',
  sent_date             DATE          NOT NULL DEFAULT '1899-12-30' COMMENT 'sent to the operator; day zero = not sent',
  KEY ix_a_invoices_number (invoice_series, invoice_number),
  KEY ix_a_invoices_issue (issue_date),
  KEY ix_a_invoices_booking (booking_number),
  KEY ix_a_invoices_touroper_issue (touroper_id, issue_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE b_invoices (
  invoice_id            INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  invoice_series        VARCHAR(4)    NOT NULL DEFAULT '',
  invoice_number        INT           NOT NULL DEFAULT 0,
  issue_date            DATE          NOT NULL DEFAULT '1899-12-30',
  payment               INT           NOT NULL DEFAULT 0 COMMENT 'TPaymentType 0..3',
  touroper_id           INT           NOT NULL DEFAULT 0 COMMENT 'the customer',
  booking_number        VARCHAR(60)   NOT NULL DEFAULT '',
  food                  VARCHAR(4)    NOT NULL DEFAULT '' COMMENT 'board code',
  room_type             VARCHAR(80)   NOT NULL DEFAULT '' COMMENT 'room type name',
  room_number           VARCHAR(16)   NOT NULL DEFAULT '',
  guest_name            VARCHAR(80)   NOT NULL DEFAULT '',
  arrival               DATE          NOT NULL DEFAULT '1899-12-30',
  departure             DATE          NOT NULL DEFAULT '1899-12-30',
  pax                   INT           NOT NULL DEFAULT 0,
  rooms_net             DECIMAL(19,4) NOT NULL DEFAULT 0,
  rooms_vat             DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_net              DECIMAL(19,4) NOT NULL DEFAULT 0,
  food_vat              DECIMAL(19,4) NOT NULL DEFAULT 0,
  vat_rooms             INT           NOT NULL DEFAULT -1 COMMENT 'VAT percent of accommodation at issue; -1 = not stored',
  vat_food              INT           NOT NULL DEFAULT -1 COMMENT 'VAT percent of board at issue; -1 = not stored',
  sent_date             DATE          NOT NULL DEFAULT '1899-12-30' COMMENT 'sent to the operator; day zero = not sent',
  KEY ix_b_invoices_number (invoice_series, invoice_number),
  KEY ix_b_invoices_issue (issue_date),
  KEY ix_b_invoices_booking (booking_number),
  KEY ix_b_invoices_touroper_issue (touroper_id, issue_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Stay-tax receipts; voucher_* name the check-out document they belong to.
CREATE TABLE a_overnight_tax (
  overnight_id          INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  overnight_series      VARCHAR(4)    NOT NULL DEFAULT '',
  overnight_number      INT           NOT NULL DEFAULT 0,
  voucher_name          VARCHAR(10)   NOT NULL DEFAULT '' COMMENT 'kind of the check-out document',
  voucher_series        VARCHAR(4)    NOT NULL DEFAULT '',
  voucher_number        INT           NOT NULL DEFAULT 0,
  issue_date            DATE          NOT NULL DEFAULT '1899-12-30',
  booking_number        VARCHAR(60)   NOT NULL DEFAULT '',
  num_of_rooms          INT           NOT NULL DEFAULT 0,
  guest_name            VARCHAR(80)   NOT NULL DEFAULT '',
  arrival               DATE          NOT NULL DEFAULT '1899-12-30',
  departure             DATE          NOT NULL DEFAULT '1899-12-30',
  tax_per_night         DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'one room, one night',
  KEY ix_a_overnight_number (overnight_series, overnight_number),
  KEY ix_a_overnight_issue (issue_date),
  KEY ix_a_overnight_booking (booking_number)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE b_overnight_tax (
  overnight_id          INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  overnight_series      VARCHAR(4)    NOT NULL DEFAULT '',
  overnight_number      INT           NOT NULL DEFAULT 0,
  voucher_name          VARCHAR(10)   NOT NULL DEFAULT '' COMMENT 'kind of the check-out document',
  voucher_series        VARCHAR(4)    NOT NULL DEFAULT '',
  voucher_number        INT           NOT NULL DEFAULT 0,
  issue_date            DATE          NOT NULL DEFAULT '1899-12-30',
  booking_number        VARCHAR(60)   NOT NULL DEFAULT '',
  num_of_rooms          INT           NOT NULL DEFAULT 0,
  guest_name            VARCHAR(80)   NOT NULL DEFAULT '',
  arrival               DATE          NOT NULL DEFAULT '1899-12-30',
  departure             DATE          NOT NULL DEFAULT '1899-12-30',
  tax_per_night         DECIMAL(19,4) NOT NULL DEFAULT 0 COMMENT 'one room, one night',
  KEY ix_b_overnight_number (overnight_series, overnight_number),
  KEY ix_b_overnight_issue (issue_date),
  KEY ix_b_overnight_booking (booking_number)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------------------------------------
-- Reference lists, notes and small lists.
-- ---------------------------------------------------------------------------------------------
-- Countries as guests' nationalities are written; code is what the statistics return prints.
-- Read only by the program; the nationality lists show the rows in stored order.
CREATE TABLE countries (
  country               VARCHAR(60)   NOT NULL DEFAULT '',
  code                  VARCHAR(4)    NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The notes memo, one row per line in the order inserted. Inserts name no columns, so the
-- table must keep exactly this one column.
CREATE TABLE notes (
  `lines`               TEXT          NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE todo (
  todo_id               INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  date_todo             DATE          NOT NULL DEFAULT '1899-12-30',
  days_before           INT           NOT NULL DEFAULT 0 COMMENT 'remind that many days earlier too',
  note                  TEXT          NOT NULL DEFAULT '',
  KEY ix_todo_date (date_todo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------------------------------------
-- E-mail.
-- ---------------------------------------------------------------------------------------------
-- Address books.
CREATE TABLE emails (
  email_id              INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  book                  INT           NOT NULL DEFAULT 0 COMMENT 'TAddressBook',
  name                  VARCHAR(255)  NOT NULL DEFAULT '',
  email                 VARCHAR(255)  NOT NULL DEFAULT '',
  note                  TEXT          NOT NULL DEFAULT '',
  KEY ix_emails_book (book)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- SMTP accounts, rewritten whole on every save; the row order is the order of the accounts.
CREATE TABLE email_smtp (
  sender_alias          TEXT          NOT NULL DEFAULT '',
  username              TEXT          NOT NULL DEFAULT '' COMMENT 'the sender''s mail address',
  password              TEXT          NOT NULL DEFAULT '' COMMENT 'stored as typed',
  smtp_server           TEXT          NOT NULL DEFAULT '',
  port                  VARCHAR(255)  NOT NULL DEFAULT '' COMMENT 'as text, e.g. 465',
  ssl_tls               TINYINT(1)    NOT NULL DEFAULT 0 COMMENT '1: implicit TLS (SSL), 0: STARTTLS (TLS)',
  -- A private mail server's own certificate is trusted through a CA file named per account;
  -- empty means the system's certificate store.
  ca_file               TEXT          NOT NULL DEFAULT '' COMMENT 'CA certificates file, empty: the system''s'
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE email_subjects (
  subject_id            INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  subject               TEXT          NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE email_templates (
  template_id           INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  header                TEXT          NOT NULL DEFAULT '',
  body                  MEDIUMTEXT    NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Log of sent mail.
CREATE TABLE email_sent (
  sent_email_id         INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sent_date             DATETIME      NOT NULL DEFAULT '1899-12-30 00:00:00',
  from_email            TEXT          NOT NULL DEFAULT '',
  to_email              TEXT          NOT NULL DEFAULT '',
  subject               TEXT          NOT NULL DEFAULT '',
  body                  MEDIUMTEXT    NOT NULL DEFAULT '',
  KEY ix_email_sent_date (sent_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Booking numbers left out of the comparison with a tour operator's reservations export.
-- Inserts name no columns, so the table keeps exactly this one column.
CREATE TABLE exclude_sync (
  booking_number        VARCHAR(60)   NOT NULL DEFAULT '',
  KEY ix_exclude_sync_number (booking_number)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Users who post charges.
CREATE TABLE bar_users (
  user_id               INT           NOT NULL AUTO_INCREMENT PRIMARY KEY,
  user_name             VARCHAR(255)  NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One mark per transaction, written just before its COMMIT: when the reply to a COMMIT is lost,
-- the program looks for its mark to tell whether the transaction committed. Marks older than a
-- day serve nobody and are deleted in passing.
CREATE TABLE commit_marks (
  token                 CHAR(32)      NOT NULL PRIMARY KEY,
  made_at               DATETIME      NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY ix_commit_marks_made_at (made_at)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------------------------------------
-- Countries: Greece first, as most guests' nationality; the rest in Greek alphabetical order.
-- ---------------------------------------------------------------------------------------------
INSERT INTO countries (country, code) VALUES
  ('Ελλάδα', 'GR'),
  ('Αίγυπτος', 'EG'),
  ('Αλβανία', 'AL'),
  ('Αργεντινή', 'AR'),
  ('Αρμενία', 'AM'),
  ('Αυστραλία', 'AU'),
  ('Αυστρία', 'AT'),
  ('Βέλγιο', 'BE'),
  ('Βόρεια Μακεδονία', 'MK'),
  ('Βοσνία-Ερζεγοβίνη', 'BA'),
  ('Βουλγαρία', 'BG'),
  ('Βραζιλία', 'BR'),
  ('Γαλλία', 'FR'),
  ('Γερμανία', 'DE'),
  ('Γεωργία', 'GE'),
  ('Δανία', 'DK'),
  ('Ελβετία', 'CH'),
  ('Εσθονία', 'EE'),
  ('Ηνωμένα Αραβικά Εμιράτα', 'AE'),
  ('Ηνωμένες Πολιτείες', 'US'),
  ('Ηνωμένο Βασίλειο', 'GB'),
  ('Ιαπωνία', 'JP'),
  ('Ινδία', 'IN'),
  ('Ιρλανδία', 'IE'),
  ('Ισλανδία', 'IS'),
  ('Ισπανία', 'ES'),
  ('Ισραήλ', 'IL'),
  ('Ιταλία', 'IT'),
  ('Καζακστάν', 'KZ'),
  ('Καναδάς', 'CA'),
  ('Κίνα', 'CN'),
  ('Κροατία', 'HR'),
  ('Κύπρος', 'CY'),
  ('Λετονία', 'LV'),
  ('Λευκορωσία', 'BY'),
  ('Λίβανος', 'LB'),
  ('Λιθουανία', 'LT'),
  ('Λουξεμβούργο', 'LU'),
  ('Μάλτα', 'MT'),
  ('Μαυροβούνιο', 'ME'),
  ('Μεξικό', 'MX'),
  ('Μολδαβία', 'MD'),
  ('Νέα Ζηλανδία', 'NZ'),
  ('Νορβηγία', 'NO'),
  ('Νότια Αφρική', 'ZA'),
  ('Νότια Κορέα', 'KR'),
  ('Ολλανδία', 'NL'),
  ('Ουγγαρία', 'HU'),
  ('Ουκρανία', 'UA'),
  ('Πολωνία', 'PL'),
  ('Πορτογαλία', 'PT'),
  ('Ρουμανία', 'RO'),
  ('Ρωσία', 'RU'),
  ('Σερβία', 'RS'),
  ('Σλοβακία', 'SK'),
  ('Σλοβενία', 'SI'),
  ('Σουηδία', 'SE'),
  ('Ταϊλάνδη', 'TH'),
  ('Τουρκία', 'TR'),
  ('Τσεχία', 'CZ'),
  ('Φιλιππίνες', 'PH'),
  ('Φινλανδία', 'FI');
