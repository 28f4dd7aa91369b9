#!/usr/bin/env python3
"""kapstat-web in a real browser (headless chromium through chromedriver) over the fleet of
webfleet.py.

    browser_test.py KAPSTAT_WEB SOCKET_FOLDER
"""
import subprocess
import sys
import unittest
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

import kapstatbrowser

PROGRAM = SOCKET_FOLDER = None
FAILING_PLACE = 'Osiedle Zachód'
# The colours of the week table's verdicts on the page.
COLOURS = {'pass': (30, 142, 62), 'fail': (217, 48, 37), 'none': (255, 255, 255)}


def colour(css):
    """'rgb(1, 2, 3)' or 'rgba(1, 2, 3, 1)' as (1, 2, 3)."""
    return tuple(int(part) for part in css[css.index('(') + 1:-1].split(',')[:3])


def query(sql):
    done = subprocess.run(['psql', '-X', '-q', '-t', '-A', '-d',
                           kapstatbrowser.fleet_url(SOCKET_FOLDER), '-c', sql],
                          capture_output=True, text=True, check=True)
    return done.stdout.split('\n')[:-1]


class KapstatWebInABrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.web = kapstatbrowser.WebServer(PROGRAM, kapstatbrowser.fleet_url(SOCKET_FOLDER))
        cls.browser = kapstatbrowser.Browser()
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.web.stop()

    def open(self, path):
        self.driver.get(self.web.base + path)

    def test_overview_cells_have_the_colours_of_the_week_table(self):
        self.open('/')
        rows = self.driver.find_elements(By.CSS_SELECTOR, 'tr.place')
        self.assertEqual(len(rows), 4)
        for row in rows:
            name = row.find_element(By.CSS_SELECTOR, 'th a').text
            archived = query("SELECT verdict FROM kapstat.weeks w JOIN kapstat.places p ON "
                             "p.id = w.place_id WHERE p.name = '%s' AND week_start >= "
                             "'2020-02-10' ORDER BY week_start" % name)
            cells = row.find_elements(By.CSS_SELECTOR, 'a.cell')
            self.assertEqual([c.get_attribute('data-verdict') for c in cells], archived, name)
            for cell in cells:
                verdict = cell.get_attribute('data-verdict')
                if verdict == 'incomplete':
                    self.assertIn('repeating-linear-gradient',
                                  cell.value_of_css_property('background-image'))
                else:
                    self.assertEqual(colour(cell.value_of_css_property('background-color')),
                                     COLOURS[verdict], name)
        # A week without records (the silent place's last ones) is an empty cell.
        silent = self.driver.find_element(By.CSS_SELECTOR, 'tr.place.is-silent')
        self.assertEqual(colour(silent.find_elements(By.CSS_SELECTOR, 'span.cell.none')[0]
                                .value_of_css_property('background-color')), COLOURS['none'])

    def test_clicking_a_red_cell_opens_that_week_naming_what_fails(self):
        self.open('/')
        red = self.driver.find_element(
            By.CSS_SELECTOR, 'tr.place[data-name="osiedle zachód"] a.cell[data-verdict="fail"]')
        week = urllib.parse.parse_qs(urllib.parse.urlparse(red.get_attribute('href')).query)
        ActionChains(self.driver).move_to_element(red).perform()
        self.assertEqual(red.get_attribute('title'), 'Tydzień od %s: nie spełnia (napięcie); '
                         'pokrycie 100 %%' % week['from'][0])
        red.click()
        WebDriverWait(self.driver, 20).until(lambda d: '/place/' in d.current_url)
        verdict = self.driver.find_element(By.ID, 'verdict').text
        self.assertIn(week['from'][0], verdict)
        self.assertIn('nie spełnia', verdict)
        self.assertIn('nie spełnia: napięcie', verdict)

    def test_a_chart_draws_points_and_its_hover_reads_the_archives_value(self):
        self.open('/place/%s?from=2020-02-11&to=2020-02-12' % urllib.parse.quote(FAILING_PLACE))
        WebDriverWait(self.driver, 30).until(
            lambda d: d.find_element(By.ID, 'charts').get_attribute('data-series-drawn'))
        drawn = self.driver.execute_script(
            "const chart = Chart.getChart('voltage');"
            "return chart.data.datasets.find(d => d.label === 'UL1').data.length;")
        self.assertEqual(drawn, 144)
        canvas = self.driver.find_element(By.ID, 'voltage')
        ActionChains(self.driver).move_to_element_with_offset(canvas, 40, 0).perform()
        readout = canvas.find_element(By.XPATH, '../../p[@class="readout"]')
        WebDriverWait(self.driver, 10).until(lambda d: '—' in readout.text)
        time, values = readout.text.split(' — ')
        shown = dict(part.split(': ') for part in values.split(', '))
        archived = query("SELECT ul1sr FROM kapstat.rms r JOIN kapstat.places p ON "
                         "p.id = r.place_id WHERE p.name = '%s' AND dic = '%s'"
                         % (FAILING_PLACE, time))
        self.assertEqual(len(archived), 1, time)
        self.assertAlmostEqual(float(shown['UL1'].replace(',', '.').replace('\u00a0', '')),
                               float(archived[0]), places=3)

    def test_the_english_page_is_english(self):
        english = kapstatbrowser.Browser(accept_language='en-GB,en')
        try:
            english.driver.get(self.web.base + '/')
            page = english.driver.find_element(By.TAG_NAME, 'body').text
            self.assertEqual(english.driver.find_element(By.TAG_NAME, 'html')
                             .get_attribute('lang'), 'en')
            for text in ('Place', 'Recorder', 'Newest record', 'Interruptions', 'silent'):
                self.assertIn(text, page)
            for text in ('Miejsce', 'Rejestrator', 'Przerwy', 'milczy', 'temu'):
                self.assertNotIn(text, page)
            red = english.driver.find_element(By.CSS_SELECTOR, 'a.cell[data-verdict="fail"]')
            ActionChains(english.driver).move_to_element(red).perform()
            self.assertIn('fails (voltage)', red.get_attribute('title'))
        finally:
            english.quit()


if __name__ == '__main__':
    PROGRAM, SOCKET_FOLDER = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
