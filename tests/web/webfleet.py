#!/usr/bin/env python3
"""A small fleet in an archive, as a team's recorders would have pushed it.

    webfleet.py KAPSTAT_CLI SOCKET_FOLDER DATABASE

makes the database DATABASE anew on the PostgreSQL server of the socket folder (as its
administrator kapstat_admin) and prints its URL.

Four places, each recorded by an emulated recorder of its own (kapstat-sim inside kapstat-cli),
downloaded and pushed by `kapstat-cli archive push`: one that complies, one whose voltage fails
every evening (a weak supply), one with interruptions, and one whose recorder went silent weeks
ago. The recordings start on Wednesday 2020-01-01 at 00:00 (the emulator's memory); NOW is the
moment the pages are looked at: the three live recorders' last record is six hours before it.
"""
import json
import os
import subprocess
import sys
import tempfile
from datetime import datetime, timedelta

NOW = '2020-02-24 06:00:00'
START = datetime(2020, 1, 1)
PERIOD = timedelta(minutes=10)
LIVE_RECORDS = 7776    # up to Sunday 2020-02-23 23:50: a part week and seven whole ones
SILENT_RECORDS = 4752  # up to 2020-02-02 23:50, three weeks before NOW

PLACES = [
    ('Rozdzielnia Północ', '101', LIVE_RECORDS, []),
    ('Osiedle Zachód', '102', LIVE_RECORDS, ['--weak-supply', '1']),
    ('Szkoła Południe', '103', LIVE_RECORDS,
     ['--events', '12', '--interruption', '2,3,L1', '--interruption', '6,7,L2',
      '--interruption', '9,10,L3']),
    ('Pompownia Wschód', '104', SILENT_RECORDS, []),
]

SETTINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'config',
                        'presets', 'norma.ust')
STATION_DESCRIPTION_LINE = 302  # the settings file's line of station 1's description


def settings_for(place, folder):
    """The shipped norm settings with the place as station 1's description (the place's name)."""
    with open(SETTINGS, 'rb') as f:
        lines = f.read().split(b'\r\n')
    lines[STATION_DESCRIPTION_LINE - 1] = place.encode('cp1250')
    path = os.path.join(folder, 'settings-%s.ust' % abs(hash(place)))
    with open(path, 'wb') as f:
        f.write(b'\r\n'.join(lines))
    return path


def run(command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError('%s: %s' % (' '.join(command), done.stderr))
    return done.stdout


def download(cli, place, serial, records, extra, folder):
    target = os.path.join(folder, 'download-' + serial)
    run([cli, '--sim', '--preset', 'norma', '--settings', settings_for(place, folder),
         '--records', str(records), '--stations', '1', '--seed', serial,
         '--serial', 'KAP-640 nr %s/2019 wer.2.1' % serial] + extra +
        ['download', '--db', target])
    for parent, _, files in os.walk(target):
        for name in files:
            if name.endswith('.POM'):
                return os.path.join(parent, name)
    raise RuntimeError('no download of ' + place)


def psql(url, sql):
    return run(['psql', '-X', '-q', '-t', '-A', '-v', 'ON_ERROR_STOP=1', '-d', url, '-c', sql])


# Until the push keeps the week assessments itself, the fleet assesses its weeks as the archive
# will: each week's campaign over the archive.
def failing_of(compliant):
    failing = []
    for name in ('freqNarrow', 'freqWide', 'unbalance'):
        if compliant.get(name) is False:
            failing.append(name)
    for name in ('voltage', 'thd'):
        failing += ['%s L%d' % (name, i + 1) for i, ok in enumerate(compliant[name]) if not ok]
    for order, phases in compliant['harmonics'].items():
        failing += ['harmonic %s L%d' % (order, i + 1) for i, ok in enumerate(phases) if not ok]
    return failing


def assess_weeks(cli, url, place, records):
    last = START + PERIOD * (records - 1)
    monday = START - timedelta(days=START.weekday())
    while monday <= last:
        end = monday + timedelta(days=7)
        campaign = json.loads(run([cli, 'campaign', '--archive', url, '--place', place, '--from',
                                   str(monday), '--to', str(end - timedelta(seconds=1)),
                                   '--json']))
        statistics = campaign['statistics']
        coverage = min(1.0, statistics['recordCount'] * PERIOD.total_seconds() / (7 * 86400))
        verdict = 'incomplete' if coverage < 1 else campaign['verdict']
        interruptions = sum(sum(statistics[k]) for k in
                            ('microInterruptions', 'shortInterruptions', 'longInterruptions'))
        overvoltages = sum(statistics['usrOvervoltages'])
        failing = ','.join('"%s"' % f for f in failing_of(campaign['compliant']))
        psql(url, "INSERT INTO kapstat.weeks (place_id, week_start, verdict, failing, coverage, "
                  "interruptions, overvoltages, statistics, events) SELECT id, '%s', '%s', '{%s}', "
                  "%r, %d, %d, $j$%s$j$, '[]' FROM kapstat.places WHERE name = '%s'"
             % (monday, verdict, failing, coverage, interruptions, overvoltages,
                json.dumps(campaign), place))
        monday = end


def build(cli, url, folder):
    run([cli, 'archive', 'init', '--db', url])
    for place, serial, records, extra in PLACES:
        run([cli, 'archive', 'push', '--db', url, '--pom',
             download(cli, place, serial, records, extra, folder)])
    for place, _, records, _ in PLACES:
        if psql(url, "SELECT count(*) FROM kapstat.weeks w JOIN kapstat.places p ON "
                     "p.id = w.place_id WHERE p.name = '%s'" % place).strip() == '0':
            assess_weeks(cli, url, place, records)


def url_of(socket_folder, database):
    return 'postgresql:///%s?host=%s&user=kapstat_admin' % (database, socket_folder)


if __name__ == '__main__':
    cli, socket_folder, database = sys.argv[1:4]
    server = url_of(socket_folder, 'postgres')
    psql(server, 'DROP DATABASE IF EXISTS %s WITH (FORCE)' % database)
    psql(server, 'CREATE DATABASE %s' % database)
    with tempfile.TemporaryDirectory() as folder:
        build(cli, url_of(socket_folder, database), folder)
    print(url_of(socket_folder, database))
